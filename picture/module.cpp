// QW_Picture's page table: every class of the module, once, with the site
// path of each page it answers.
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
#include "host/com/Module.h"
#include "picture/Pages.h"
#include "picture/items/Picture_Add.h"
#include "picture/items/Picture_Add_Save.h"
#include "picture/items/Picture_Left.h"
#include "picture/items/Picture_UpForm.h"

namespace qw::picture {

namespace {

using com::make;
using cms::ChannelPageOf;
using cms::DictionaryDel;
using cms::DictionaryForm;
using cms::DictionaryList;
using cms::DictionaryPageOf;
using enum cms::DictionaryId;

// A row ties a site path to a class identifier, the method name Execute and a make function for
// the page class. Shared cms classes get channel 2 as a template argument and the dictionary pages
// their dictionary, while Picture_Left, Picture_Add, Picture_UpForm and Picture_Add_Save are the
// module's own. A row wrapped in com::changesState has acts set to ChangesState: Picture_Del is
// marked, Picture_View is not. The module test compares the marked paths with a fixed set, so
// wrapping or unwrapping a row means changing that set too.
constinit const com::PageRow kRows[] = {
    // Dictionaries: the keyword, origin and author lists with their forms
    // and delete pages.
    {"/admin/Picture/Picture_KeyWordList.asp", "QW_Picture.Picture_KeyWordList", "Execute",
     &make<DictionaryPageOf<DictionaryList, PictureKeyWord>>},
    {"/admin/Picture/Picture_KeyWordAdd.asp", "QW_Picture.Picture_KeyWordAdd", "Execute",
     &make<DictionaryPageOf<DictionaryForm, PictureKeyWord>>},
    com::changesState({"/admin/Picture/Picture_KeyWordDel.asp", "QW_Picture.Picture_KeyWordDel", "Execute",
     &make<DictionaryPageOf<DictionaryDel, PictureKeyWord>>}),
    {"/admin/Picture/Picture_OriginList.asp", "QW_Picture.Picture_OriginList", "Execute",
     &make<DictionaryPageOf<DictionaryList, PictureOrigin>>},
    {"/admin/Picture/Picture_OriginAdd.asp", "QW_Picture.Picture_OriginAdd", "Execute",
     &make<DictionaryPageOf<DictionaryForm, PictureOrigin>>},
    com::changesState({"/admin/Picture/Picture_OriginDel.asp", "QW_Picture.Picture_OriginDel", "Execute",
     &make<DictionaryPageOf<DictionaryDel, PictureOrigin>>}),
    {"/admin/Picture/Picture_AuthorList.asp", "QW_Picture.Picture_AuthorList", "Execute",
     &make<DictionaryPageOf<DictionaryList, PictureAuthor>>},
    {"/admin/Picture/Picture_AuthorAdd.asp", "QW_Picture.Picture_AuthorAdd", "Execute",
     &make<DictionaryPageOf<DictionaryForm, PictureAuthor>>},

    // Comment moderation of the channel.
    {"/admin/Picture/Picture_CommentMain.asp", "QW_Picture.Picture_CommentMain", "Execute",
     &make<cms::CommentMainOf<2>>},
    {"/admin/Picture/Picture_CommentView.asp", "QW_Picture.Picture_CommentView", "Execute",
     &make<cms::CommentViewOf<2>>},
    com::changesState({"/admin/Picture/Picture_CommentVerific.asp", "QW_Picture.Picture_CommentVerific", "Execute",
     &make<cms::CommentActionOf<2, cms::CommentAction::Kind::Verific>>}),
    com::changesState({"/admin/Picture/Picture_CommentDel.asp", "QW_Picture.Picture_CommentDel", "Execute",
     &make<cms::CommentActionOf<2, cms::CommentAction::Kind::Delete>>}),

    // Picture groups: the browser, the left panel and the dialog frame; the form, its upload form and the save;
    // delete, verify, preview; paste; the folder dialog and folder delete.
    {"/admin/Picture/Picture_Main.asp", "QW_Picture.Picture_Main", "Execute",
     &make<ChannelPageOf<cms::ChannelBrowser, 2>>},
    {"/admin/Picture/Picture_Left.asp", "QW_Picture.Picture_Left", "Execute", &make<Picture_Left>},
    {"/admin/Picture/PictureFrame.asp", "QW_Picture.PictureFrame", "Execute", &make<ChannelPageOf<cms::ChannelFrame, 2>>},
    {"/admin/Picture/Picture_Add.asp", "QW_Picture.Picture_Add", "Execute", &make<Picture_Add>},
    {"/admin/Picture/Picture_UpForm.asp", "QW_Picture.Picture_UpForm", "Execute", &make<Picture_UpForm>},
    {"/admin/Picture/Picture_Add_Save.asp", "QW_Picture.Picture_Add_Save", "Execute", &make<Picture_Add_Save>},
    com::changesState({"/admin/Picture/Picture_Del.asp", "QW_Picture.Picture_Del", "Execute",
     &make<ChannelPageOf<cms::ChannelItemDelete, 2>>}),
    com::changesState({"/admin/Picture/Picture_Verific.asp", "QW_Picture.Picture_Verific", "Execute",
     &make<ChannelPageOf<cms::ChannelVerify, 2>>}),
    {"/admin/Picture/Picture_View.asp", "QW_Picture.Picture_View", "Execute", &make<ChannelPageOf<cms::ChannelView, 2>>},
    com::changesState({"/admin/Picture/Picture_Paste.asp", "QW_Picture.Picture_Paste", "Execute",
     &make<ChannelPageOf<cms::ChannelPaste, 2>>}),
    {"/admin/Picture/Picture_CreateFolder.asp", "QW_Picture.Picture_CreateFolder", "Execute",
     &make<cms::ChannelFolderPageOf<2, cms::ChannelFolderPage::Kind::Add>>},
    com::changesState({"/admin/Picture/Picture_FolderDel.asp", "QW_Picture.Picture_FolderDel", "Execute",
     &make<ChannelPageOf<cms::ChannelFolderDelete, 2>>}),
};

}  // namespace

// The table stands outside the unnamed namespace because the module test and the QW_MODULE line
// below both name it, whereas kRows stays private to this unit. It has to follow kRows, from which
// it is built. constinit makes the compiler reject either one if it cannot be initialised at
// compile time, so no start-up code has to run before the table can be read. A loop over it yields
// the rows as com::PageRow.
constinit const com::PageTable kPageTable{kRows};

}  // namespace qw::picture

// Stands at global scope, hence the fully qualified name. A path in the table reaches the server
// by way of the page map: registerModules has each module write the lines of its pages there, and
// serve loads that file when it starts. An added or renamed page therefore needs qwcms register to
// be run again.
QW_MODULE(qw::picture::kPageTable)
