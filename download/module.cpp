// QW_DownLoad's page table: every class of the module, once, with the site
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
#include "host/com/Module.h"
#include "download/Pages.h"
#include "download/items/Down_Left.h"
#include "download/items/Down_Add.h"
#include "download/items/Down_Add_Save.h"
#include "download/items/Down_UpForm.h"
#include "download/items/Down_UpPhotoForm.h"
#include "download/mirrors/Down_ServerAdd.h"
#include "download/mirrors/Down_ServerAddSave.h"
#include "download/mirrors/Down_ServerDel.h"
#include "download/mirrors/Down_ServerMain.h"
#include "download/settings/Down_Param.h"
#include "cms/DictionaryDel.h"
#include "cms/DictionaryForm.h"
#include "cms/DictionaryList.h"

namespace qw::download {

namespace {

using com::make;
using cms::ChannelPageOf;
using enum cms::DictionaryId;
using cms::DictionaryDel;
using cms::DictionaryForm;
using cms::DictionaryList;
using cms::DictionaryPageOf;

// A row holds the site path, the class name under the module's prefix, the method name and the
// address of a factory function, so the table contains no page objects. The template argument 3 is
// the same number the download pages pass to allowed and channelUpFilesDir; it binds a shared cms
// page to this channel, as the DictionaryId value binds a shared dictionary page to its list.
// Wrapping a row in changesState marks it as one that runs for a POST only. A page that deletes by
// its query string, such as Down_ServerDel, depends on that mark.
constinit const com::PageRow kRows[] = {
    // Downloads: the browser, the left panel and the dialog frame; the form, its two upload frames and the save;
    // delete, verify, preview; paste; the folder dialog and folder delete.
    {"/admin/DownLoad/Down_Main.asp", "QW_DownLoad.Down_Main", "Execute", &make<ChannelPageOf<cms::ChannelBrowser, 3>>},
    {"/admin/DownLoad/Down_Left.asp", "QW_DownLoad.Down_Left", "Execute", &make<Down_Left>},
    {"/admin/DownLoad/DownFrame.asp", "QW_DownLoad.DownFrame", "Execute", &make<ChannelPageOf<cms::ChannelFrame, 3>>},
    com::changesState({"/admin/DownLoad/Down_Del.asp", "QW_DownLoad.Down_Del", "Execute",
     &make<ChannelPageOf<cms::ChannelItemDelete, 3>>}),
    com::changesState({"/admin/DownLoad/Down_Verific.asp", "QW_DownLoad.Down_Verific", "Execute",
     &make<ChannelPageOf<cms::ChannelVerify, 3>>}),
    {"/admin/DownLoad/Down_View.asp", "QW_DownLoad.Down_View", "Execute", &make<ChannelPageOf<cms::ChannelView, 3>>},
    com::changesState({"/admin/DownLoad/Down_Paste.asp", "QW_DownLoad.Down_Paste", "Execute",
     &make<ChannelPageOf<cms::ChannelPaste, 3>>}),
    {"/admin/DownLoad/Down_CreateFolder.asp", "QW_DownLoad.Down_CreateFolder", "Execute",
     &make<cms::ChannelFolderPageOf<3, cms::ChannelFolderPage::Kind::Add>>},
    com::changesState({"/admin/DownLoad/Down_FolderDel.asp", "QW_DownLoad.Down_FolderDel", "Execute",
     &make<ChannelPageOf<cms::ChannelFolderDelete, 3>>}),
    {"/admin/DownLoad/Down_Add.asp", "QW_DownLoad.Down_Add", "Execute", &make<Down_Add>},
    {"/admin/DownLoad/Down_UpPhotoForm.asp", "QW_DownLoad.Down_UpPhotoForm", "Execute", &make<Down_UpPhotoForm>},
    {"/admin/DownLoad/Down_UpForm.asp", "QW_DownLoad.Down_UpForm", "Execute", &make<Down_UpForm>},
    {"/admin/DownLoad/Down_Add_Save.asp", "QW_DownLoad.Down_Add_Save", "Execute", &make<Down_Add_Save>},

    // Mirror servers and the channel's settings.
    {"/admin/DownLoad/Down_ServerMain.asp", "QW_DownLoad.Down_ServerMain", "Execute", &make<Down_ServerMain>},
    {"/admin/DownLoad/Down_ServerAdd.asp", "QW_DownLoad.Down_ServerAdd", "Execute", &make<Down_ServerAdd>},
    {"/admin/DownLoad/Down_ServerAddSave.asp", "QW_DownLoad.Down_ServerAddSave", "Execute", &make<Down_ServerAddSave>},
    com::changesState({"/admin/DownLoad/Down_ServerDel.asp", "QW_DownLoad.Down_ServerDel", "Execute",
     &make<Down_ServerDel>}),
    {"/admin/DownLoad/Down_Param.asp", "QW_DownLoad.Down_Param", "Execute", &make<Down_Param>},

    // Dictionaries: the keyword, origin and author lists with their forms
    // and delete pages.
    {"/admin/DownLoad/Down_KeyWordList.asp", "QW_DownLoad.Down_KeyWordList", "Execute",
     &make<DictionaryPageOf<DictionaryList, DownKeyWord>>},
    {"/admin/DownLoad/Down_KeyWordAdd.asp", "QW_DownLoad.Down_KeyWordAdd", "Execute",
     &make<DictionaryPageOf<DictionaryForm, DownKeyWord>>},
    com::changesState({"/admin/DownLoad/Down_KeyWordDel.asp", "QW_DownLoad.Down_KeyWordDel", "Execute",
     &make<DictionaryPageOf<DictionaryDel, DownKeyWord>>}),
    {"/admin/DownLoad/Down_OriginList.asp", "QW_DownLoad.Down_OriginList", "Execute",
     &make<DictionaryPageOf<DictionaryList, DownOrigin>>},
    {"/admin/DownLoad/Down_OriginAdd.asp", "QW_DownLoad.Down_OriginAdd", "Execute",
     &make<DictionaryPageOf<DictionaryForm, DownOrigin>>},
    com::changesState({"/admin/DownLoad/Down_OriginDel.asp", "QW_DownLoad.Down_OriginDel", "Execute",
     &make<DictionaryPageOf<DictionaryDel, DownOrigin>>}),
    {"/admin/DownLoad/Down_AuthorList.asp", "QW_DownLoad.Down_AuthorList", "Execute",
     &make<DictionaryPageOf<DictionaryList, DownAuthor>>},
    {"/admin/DownLoad/Down_AuthorAdd.asp", "QW_DownLoad.Down_AuthorAdd", "Execute",
     &make<DictionaryPageOf<DictionaryForm, DownAuthor>>},

    // Comment moderation of the channel.
    {"/admin/DownLoad/Down_CommentMain.asp", "QW_DownLoad.Down_CommentMain", "Execute", &make<cms::CommentMainOf<3>>},
    {"/admin/DownLoad/Down_CommentView.asp", "QW_DownLoad.Down_CommentView", "Execute", &make<cms::CommentViewOf<3>>},
    com::changesState({"/admin/DownLoad/Down_CommentVerific.asp", "QW_DownLoad.Down_CommentVerific", "Execute",
     &make<cms::CommentActionOf<3, cms::CommentAction::Kind::Verific>>}),
    com::changesState({"/admin/DownLoad/Down_CommentDel.asp", "QW_DownLoad.Down_CommentDel", "Execute",
     &make<cms::CommentActionOf<3, cms::CommentAction::Kind::Delete>>}),
};

}  // namespace

// Takes the array itself, so no separate number of rows has to be kept in step when one is added.
// With constinit both objects must be constant-initialised, or the build stops: the table is
// complete before any dynamic initialisation runs, and nothing in a row may need work at start-up.
// The paths are also part of what the pages write: links such as Down_ServerMain.asp are relative
// and resolve below /admin/DownLoad/, so a changed path has to be changed in those pages and
// scripts too.
constinit const com::PageTable kPageTable{kRows};

}  // namespace qw::download

// Stands outside the namespace, hence the fully qualified name. It hands over the one table, so a
// new page of this module needs its header included above and a row in kRows, and no further entry
// here.
QW_MODULE(qw::download::kPageTable)
