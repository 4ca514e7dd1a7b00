// QW_Article's page table: every class of the module, once, with the site
// path of each page it answers.
#include "host/com/Module.h"
#include "article/Pages.h"
#include "article/items/Article_Add.h"
#include "article/items/Article_AddToTopic.h"
#include "article/items/Article_Add_Save.h"
#include "article/items/Article_Left.h"
#include "article/items/Article_UpPhotoForm.h"
#include "cms/ChannelBrowser.h"
#include "cms/ChannelFolderDelete.h"
#include "cms/ChannelFolderPage.h"
#include "cms/ChannelFrame.h"
#include "cms/ChannelItemDelete.h"
#include "cms/ChannelPaste.h"
#include "cms/ChannelVerify.h"
#include "cms/ChannelView.h"
#include "cms/CommentAction.h"
#include "cms/CommentMain.h"
#include "cms/CommentView.h"
#include "cms/DictionaryDel.h"
#include "cms/DictionaryForm.h"
#include "cms/DictionaryList.h"

namespace qw::article {

namespace {

using com::make;
using enum cms::DictionaryId;
using cms::CommentAction;
using cms::CommentActionOf;
using cms::CommentMainOf;
using cms::CommentViewOf;
using cms::DictionaryDel;
using cms::DictionaryForm;
using cms::DictionaryList;
using cms::DictionaryPageOf;

// Each row ties together four things: the site path, the dotted "QW_Article." name, the method to
// call on the page, and a pointer to the make<> instantiation that builds it. Taking that pointer
// creates no page object; one exists only when the factory is called. The C++ class need not share
// the row's name: Article_AddToSpecial makes Article_AddToTopic, and Article_Main makes
// ChannelBrowser with 1 as its template argument. A row wrapped in com::changesState carries
// PageActs::ChangesState, and module_test.cpp compares the set of wrapped paths exactly, so
// wrapping or unwrapping a row means changing that test's list too.
constinit const com::PageRow kRows[] = {
    // Dictionaries and comments: the keyword, origin, author and editor
    // lists with their forms and delete pages, and the comment moderation.
    {"/admin/Article/Article_KeyWordList.asp", "QW_Article.Article_KeyWordList", "Execute",
     &make<DictionaryPageOf<DictionaryList, ArticleKeyWord>>},
    {"/admin/Article/Article_KeyWordAdd.asp", "QW_Article.Article_KeyWordAdd", "Execute",
     &make<DictionaryPageOf<DictionaryForm, ArticleKeyWord>>},
    com::changesState({"/admin/Article/Article_KeyWordDel.asp", "QW_Article.Article_KeyWordDel", "Execute",
     &make<DictionaryPageOf<DictionaryDel, ArticleKeyWord>>}),
    {"/admin/Article/Article_OriginList.asp", "QW_Article.Article_OriginList", "Execute",
     &make<DictionaryPageOf<DictionaryList, ArticleOrigin>>},
    {"/admin/Article/Article_OriginAdd.asp", "QW_Article.Article_OriginAdd", "Execute",
     &make<DictionaryPageOf<DictionaryForm, ArticleOrigin>>},
    com::changesState({"/admin/Article/Article_OriginDel.asp", "QW_Article.Article_OriginDel", "Execute",
     &make<DictionaryPageOf<DictionaryDel, ArticleOrigin>>}),
    {"/admin/Article/Article_AuthorList.asp", "QW_Article.Article_AuthorList", "Execute",
     &make<DictionaryPageOf<DictionaryList, ArticleAuthor>>},
    {"/admin/Article/Article_AuthorAdd.asp", "QW_Article.Article_AuthorAdd", "Execute",
     &make<DictionaryPageOf<DictionaryForm, ArticleAuthor>>},
    {"/admin/Article/Article_EditorList.asp", "QW_Article.Article_EditorList", "Execute",
     &make<DictionaryPageOf<DictionaryList, ArticleEditor>>},
    {"/admin/Article/Article_EditorAdd.asp", "QW_Article.Article_EditorAdd", "Execute",
     &make<DictionaryPageOf<DictionaryForm, ArticleEditor>>},
    {"/admin/Article/Article_CommentMain.asp", "QW_Article.Article_CommentMain", "Execute", &make<CommentMainOf<1>>},
    {"/admin/Article/Article_CommentView.asp", "QW_Article.Article_CommentView", "Execute", &make<CommentViewOf<1>>},
    com::changesState({"/admin/Article/Article_CommentVerific.asp", "QW_Article.Article_CommentVerific", "Execute",
     &make<CommentActionOf<1, CommentAction::Kind::Verific>>}),
    com::changesState({"/admin/Article/Article_CommentDel.asp", "QW_Article.Article_CommentDel", "Execute",
     &make<CommentActionOf<1, CommentAction::Kind::Delete>>}),

    // Articles: the browser, the left panel and the dialog frame; the form,
    // its photo upload and the save; delete, verify, preview; paste, the
    // folder delete and adding to a special topic.
    {"/admin/Article/Article_Main.asp", "QW_Article.Article_Main", "Execute", &make<cms::ChannelPageOf<cms::ChannelBrowser, 1>>},
    {"/admin/Article/Article_Left.asp", "QW_Article.Article_Left", "Execute", &make<Article_Left>},
    {"/admin/Article/ArticleFrame.asp", "QW_Article.ArticleFrame", "Execute", &make<cms::ChannelPageOf<cms::ChannelFrame, 1>>},
    {"/admin/Article/Article_Add.asp", "QW_Article.Article_Add", "Execute", &make<Article_Add>},
    {"/admin/Article/Article_UpPhotoForm.asp", "QW_Article.Article_UpPhotoForm", "Execute",
     &make<Article_UpPhotoForm>},
    {"/admin/Article/Article_Add_Save.asp", "QW_Article.Article_Add_Save", "Execute", &make<Article_Add_Save>},
    com::changesState({"/admin/Article/Article_Del.asp", "QW_Article.Article_Del", "Execute",
     &make<cms::ChannelPageOf<cms::ChannelItemDelete, 1>>}),
    com::changesState({"/admin/Article/Article_Verific.asp", "QW_Article.Article_Verific", "Execute",
     &make<cms::ChannelPageOf<cms::ChannelVerify, 1>>}),
    {"/admin/Article/Article_View.asp", "QW_Article.Article_View", "Execute", &make<cms::ChannelPageOf<cms::ChannelView, 1>>},
    com::changesState({"/admin/Article/Article_Paste.asp", "QW_Article.Article_Paste", "Execute",
     &make<cms::ChannelPageOf<cms::ChannelPaste, 1>>}),
    com::changesState({"/admin/Article/Article_Folder_Del.asp", "QW_Article.Article_Folder_Del", "Execute",
     &make<cms::ChannelPageOf<cms::ChannelFolderDelete, 1>>}),
    {"/admin/Article/Article_AddToSpecial.asp", "QW_Article.Article_AddToSpecial", "Execute",
     &make<Article_AddToTopic>},
    {"/admin/Article/Article_CreateFolder.asp", "QW_Article.Article_CreateFolder", "Execute",
     &make<cms::ChannelFolderPageOf<1, cms::ChannelFolderPage::Kind::Add>>},
    {"/admin/Article/Article_FolderEdit.asp", "QW_Article.Article_FolderEdit", "Execute",
     &make<cms::ChannelFolderPageOf<1, cms::ChannelFolderPage::Kind::Edit>>},
};

}  // namespace

// The table sits outside the unnamed namespace because the module test and the article benchmark
// refer to it as qw::article::kPageTable, while kRows stays private to this source. It must follow
// kRows, whose static storage lasts as long as the program. With constinit on both, the array and
// the table are complete before any dynamic initialization runs, so code in another source can use
// them during startup without depending on link order. The price is that a row needing a run-time
// value, such as a path assembled in a std::string, will not compile.
constinit const com::PageTable kPageTable{kRows};

}  // namespace qw::article

// The macro is used at global scope, after the namespace has closed, which is why the table is
// given by its fully qualified name. It receives the whole table, so a page added to kRows needs
// no further entry here. The article benchmark passes the same object straight to its test site,
// and the module test walks it row by row, so both see exactly the rows that are registered here.
QW_MODULE(qw::article::kPageTable)
