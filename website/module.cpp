// QW_Site's page table: every class of the module, once, with the site path
// of each page it answers.
#include "host/com/Module.h"
#include "website/Pages.h"
#include "website/console/Login.h"
#include "website/console/LoginOut.h"
#include "website/editor/Editor.h"
#include "website/folders/ChannelFolderPage.h"
#include "website/folders/ChannelFolderSave.h"

namespace qw::site {

namespace {

using com::make;
constexpr auto Add = ChannelFolderPage::Kind::Add;
constexpr auto Edit = ChannelFolderPage::Kind::Edit;

constinit const com::PageRow kRows[] = {
    // Console login and log-out.
    {"/admin/login.asp", "QW_Site.Login", "Execute", &make<Login>},
    {"/admin/LoginOut.asp", "QW_Site.LoginOut", "Execute", &make<LoginOut>},

    // The rich-text editor the template, label and snippet forms frame.
    {"/admin/Editor.asp", "QW_Site.Editor", "Execute", &make<Editor>},

    // Channel folder save pages.
    {"/admin/Article/Article_CreateFolderSave.asp", "QW_Site.Article_CreateFolderSave", "Execute",
     &make<ChannelFolderSaveOf<1>>},
    {"/admin/Picture/Picture_CreateFolderSave.asp", "QW_Site.Picture_CreateFolderSave", "Execute",
     &make<ChannelFolderSaveOf<2>>},
    {"/admin/DownLoad/Down_CreateFolderSave.asp", "QW_Site.Down_CreateFolderSave", "Execute",
     &make<ChannelFolderSaveOf<3>>},

    // Channel folder add and edit dialogs.
    {"/admin/Article/Article_CreateFolder.asp", "QW_Site.Article_CreateFolder", "Execute",
     &make<ChannelFolderPageOf<1, Add>>},
    {"/admin/Article/Article_FolderEdit.asp", "QW_Site.Article_FolderEdit", "Execute",
     &make<ChannelFolderPageOf<1, Edit>>},
    {"/admin/Picture/Picture_CreateFolder.asp", "QW_Site.Picture_CreateFolder", "Execute",
     &make<ChannelFolderPageOf<2, Add>>},
    {"/admin/DownLoad/Down_CreateFolder.asp", "QW_Site.Down_CreateFolder", "Execute",
     &make<ChannelFolderPageOf<3, Add>>},
};

}  // namespace

constinit const com::PageTable kPageTable{kRows};

}  // namespace qw::site

QW_MODULE(qw::site::kPageTable)
