// QW_Common's page table: every class of the module, once, with the site
// path of each page it answers.
#include "common/Pages.h"
#include "common/console/Admin_Del.h"
#include "common/console/Admin_Index.h"
#include "common/console/AdminAdd.h"
#include "common/console/AdminAdd_Save.h"
#include "common/console/AdminGroupAdd.h"
#include "common/console/AdminGroupAdd_Save.h"
#include "common/console/AdminGroupPower.h"
#include "common/console/AdminGroup_Del.h"
#include "common/console/AdminPasswordPage.h"
#include "common/console/Convention_Left.h"
#include "common/console/Foot.h"
#include "common/console/Frame.h"
#include "common/console/Head.h"
#include "common/console/Left.h"
#include "common/console/Main.h"
#include "common/console/Split.h"
#include "common/console/User_AdminMain.h"
#include "common/folders/ChannelFolder.h"
#include "common/folders/FolderFileList.h"
#include "common/folders/FolderList.h"
#include "common/folders/Preview.h"
#include "common/folders/SelectPic.h"
#include "common/folders/SelectTemplate.h"
#include "common/folders/UpFileForm.h"
#include "common/generator/Refresh.h"
#include "common/images/Thumb.h"
#include "common/labelfunctions/RefreshFunction.h"
#include "common/links/Announce.h"
#include "common/links/AnnounceAdd.h"
#include "common/links/AnnounceAddSave.h"
#include "common/links/AnnounceDel.h"
#include "common/links/Announce_Main.h"
#include "common/links/FriendLinkDel.h"
#include "common/links/FriendLinkModify.h"
#include "common/links/FriendLinkModifySave.h"
#include "common/links/FriendLinkReg.h"
#include "common/links/FriendLinkRegSave.h"
#include "common/links/InnerAdd.h"
#include "common/links/InnerAddSave.h"
#include "common/links/InnerDel.h"
#include "common/links/Inner_Main.h"
#include "common/links/Link.h"
#include "common/links/LinkAdd.h"
#include "common/links/LinkAddSave.h"
#include "common/links/LinkDel.h"
#include "common/links/LinkFolderAdd.h"
#include "common/links/LinkFolderAddSave.h"
#include "common/links/LinkFolderDel.h"
#include "common/links/LinkVerific.h"
#include "common/links/LinkVerificOK.h"
#include "common/links/LinkView.h"
#include "common/links/Link_Main.h"
#include "common/links/LogDel.h"
#include "common/links/Log_Main.h"
#include "common/links/ToLink.h"
#include "common/publishing/RefreshHtml.h"
#include "common/publishing/RefreshHtmlSave.h"
#include "common/publishing/RefreshIndex.h"
#include "common/publishing/RefreshJS.h"
#include "common/publishing/RefreshJSSave.h"
#include "common/publishing/Refresh_Left.h"
#include "common/publishing/RefreshCommonPage.h"
#include "common/publishing/RefreshCommonPageSave.h"
#include "common/publishing/RefreshTopics.h"
#include "common/publishing/RefreshTopicsSave.h"
#include "common/services/Common.h"
#include "common/settings/System_ChannelConfig.h"
#include "common/settings/System_Left.h"
#include "common/settings/System_Server.h"
#include "common/settings/System_SiteConfig.h"
#include "common/settings/System_Thumb.h"
#include "common/settings/System_WebUseInfo.h"
#include "host/com/Module.h"

namespace qw::common {

namespace {

using com::make;

// A row holds the site path, the ProgID, the method to call and the factory of the object. Service
// rows have neither path nor method, so code that walks the table must test the path for null
// first. A ProgID is not unique: QW_Common.Frame answers two paths, one with Execute and one with
// UserFrame, and FolderFileList has Execute and Operate. It need not match the class name either,
// as RefreshSpecial is made by RefreshTopics. The two password pages share AdminPasswordPage and
// so need its own factories instead of make. com::changesState wraps the console's Del pages,
// FolderFileOperation.asp and LinkVerificOK.asp.
constinit const com::PageRow kRows[] = {
    // Services the pages and the other modules create; no page of their own.
    {nullptr, "QW_Common.Common", nullptr, &make<Common>},
    {nullptr, "QW_Common.RefreshFunction", nullptr, &make<RefreshFunction>},
    {nullptr, "QW_Common.ChannelFolder", nullptr, &make<ChannelFolder>},
    {nullptr, "QW_Common.Thumb", nullptr, &make<Thumb>},
    {nullptr, "QW_Common.Refresh", nullptr, &make<Refresh>},

    // Administration console: frameset, frames, toolbar, dialog wrapper.
    {"/admin/index.asp", "QW_Common.Admin_Index", "Execute", &make<Admin_Index>},
    {"/admin/Head.asp", "QW_Common.Head", "Execute", &make<Head>},
    {"/admin/Left.asp", "QW_Common.Left", "Execute", &make<Left>},
    {"/admin/Main.asp", "QW_Common.Main", "Execute", &make<Main>},
    {"/admin/foot.asp", "QW_Common.Foot", "Execute", &make<Foot>},
    {"/admin/Split.asp", "QW_Common.Split", "Execute", &make<Split>},
    {"/admin/Dialog/Frame.asp", "QW_Common.Frame", "Execute", &make<Frame>},
    {"/admin/User/UserFrame.asp", "QW_Common.Frame", "UserFrame", &make<Frame>},
    {"/admin/Convention/Convention_left.asp", "QW_Common.Convention_Left", "Execute", &make<Convention_Left>},

    // Administrators, administrator groups, group rights and passwords.
    {"/admin/User/User_AdminMain.asp", "QW_Common.User_AdminMain", "Execute", &make<User_AdminMain>},
    com::changesState({"/admin/User/Admin_Del.asp", "QW_Common.Admin_Del", "Execute", &make<Admin_Del>}),
    {"/admin/User/AdminAdd.asp", "QW_Common.AdminAdd", "Execute", &make<AdminAdd>},
    {"/admin/User/AdminAdd_Save.asp", "QW_Common.AdminAdd_Save", "Execute", &make<AdminAdd_Save>},
    {"/admin/User/AdminGroupAdd.asp", "QW_Common.AdminGroupAdd", "Execute", &make<AdminGroupAdd>},
    {"/admin/User/AdminGroupAdd_Save.asp", "QW_Common.AdminGroupAdd_Save", "Execute", &make<AdminGroupAdd_Save>},
    com::changesState({"/admin/User/AdminGroup_Del.asp", "QW_Common.AdminGroup_Del", "Execute", &make<AdminGroup_Del>}),
    {"/admin/User/AdminGroupPower.asp", "QW_Common.AdminGroupPower", "Execute", &make<AdminGroupPower>},
    {"/admin/User/SetAdminPass.asp", "QW_Common.SetAdminPass", "Execute", &AdminPasswordPage::makeSetAdminPass},
    {"/admin/User/EditAdminPass.asp", "QW_Common.EditAdminPass", "Execute", &AdminPasswordPage::makeEditAdminPass},

    // Template-file picker.
    {"/admin/Dialog/SelectTemplate.asp", "QW_Common.SelectTemplate", "Execute", &make<SelectTemplate>},
    {"/admin/Dialog/FolderList.asp", "QW_Common.FolderList", "Execute", &make<FolderList>},

    // File picker of the upload folders: dialog, file manager and its operations,
    // preview, upload form.
    {"/admin/Dialog/SelectPic.asp", "QW_Common.SelectPic", "Execute", &make<SelectPic>},
    {"/admin/Dialog/FolderFileList.asp", "QW_Common.FolderFileList", "Execute", &make<FolderFileList>},
    com::changesState({"/admin/Dialog/FolderFileOperation.asp", "QW_Common.FolderFileList", "Operate",
                       &make<FolderFileList>}),
    {"/admin/Dialog/Preview.asp", "QW_Common.Preview", "Execute", &make<Preview>},
    {"/admin/Dialog/UpFileForm.asp", "QW_Common.UpFileForm", "Execute", &make<UpFileForm>},

    // System settings: site configuration, channel settings, menu,
    // thumbnails, disk usage and component probe.
    {"/admin/System/System_SiteConfig.asp", "QW_Common.System_SiteConfig", "Execute", &make<System_SiteConfig>},
    {"/admin/System/System_ChannelConfig.asp", "QW_Common.System_ChannelConfig", "Execute", &make<System_ChannelConfig>},
    {"/admin/System/System_Left.asp", "QW_Common.System_Left", "Execute", &make<System_Left>},
    {"/admin/System/System_Thumb.asp", "QW_Common.System_Thumb", "Execute", &make<System_Thumb>},
    {"/admin/System/System_WebUseInfo.asp", "QW_Common.System_WebUseInfo", "Execute", &make<System_WebUseInfo>},
    {"/admin/System/System_Server.asp", "QW_Common.System_Server", "Execute", &make<System_Server>},

    // Common operations: friend links and their review, announcements, inner
    // links, the login log.
    {"/admin/Convention/LinkFolderAdd.asp", "QW_Common.LinkFolderAdd", "Execute", &make<LinkFolderAdd>},
    {"/admin/Convention/LinkFolderAddSave.asp", "QW_Common.LinkFolderAddSave", "Execute", &make<LinkFolderAddSave>},
    com::changesState({"/admin/Convention/LinkFolderDel.asp", "QW_Common.LinkFolderDel", "Execute",
                       &make<LinkFolderDel>}),
    {"/admin/Convention/LinkAdd.asp", "QW_Common.LinkAdd", "Execute", &make<LinkAdd>},
    {"/admin/Convention/LinkAddSave.asp", "QW_Common.LinkAddSave", "Execute", &make<LinkAddSave>},
    {"/admin/Convention/Link_Main.asp", "QW_Common.Link_Main", "Execute", &make<Link_Main>},
    com::changesState({"/admin/Convention/LinkDel.asp", "QW_Common.LinkDel", "Execute", &make<LinkDel>}),
    {"/admin/Convention/LinkView.asp", "QW_Common.LinkView", "Execute", &make<LinkView>},
    {"/admin/Convention/LinkVerific.asp", "QW_Common.LinkVerific", "Execute", &make<LinkVerific>},
    com::changesState({"/admin/Convention/LinkVerificOK.asp", "QW_Common.LinkVerificOK", "Execute",
                       &make<LinkVerificOK>}),
    {"/admin/Convention/Announce_Main.asp", "QW_Common.Announce_Main", "Execute", &make<Announce_Main>},
    {"/admin/Convention/AnnounceAdd.asp", "QW_Common.AnnounceAdd", "Execute", &make<AnnounceAdd>},
    {"/admin/Convention/AnnounceAddSave.asp", "QW_Common.AnnounceAddSave", "Execute", &make<AnnounceAddSave>},
    com::changesState({"/admin/Convention/AnnounceDel.asp", "QW_Common.AnnounceDel", "Execute", &make<AnnounceDel>}),
    {"/admin/Convention/Inner_Main.asp", "QW_Common.Inner_Main", "Execute", &make<Inner_Main>},
    {"/admin/Convention/InnerAdd.asp", "QW_Common.InnerAdd", "Execute", &make<InnerAdd>},
    {"/admin/Convention/InnerAddSave.asp", "QW_Common.InnerAddSave", "Execute", &make<InnerAddSave>},
    com::changesState({"/admin/Convention/InnerDel.asp", "QW_Common.InnerDel", "Execute", &make<InnerDel>}),
    {"/admin/Convention/Log_Main.asp", "QW_Common.Log_Main", "Execute", &make<Log_Main>},
    com::changesState({"/admin/Convention/LogDel.asp", "QW_Common.LogDel", "Execute", &make<LogDel>}),

    // Public pages (outside the console: no login, no Session): the friend-link
    // index, click-through, application and owner pages, the announcement page.
    {"/FriendLink/Index.asp", "QW_Common.Link", "Execute", &make<Link>},
    {"/FriendLink/ToLink.asp", "QW_Common.ToLink", "Execute", &make<ToLink>},
    {"/FriendLink/FriendLinkReg.asp", "QW_Common.FriendLinkReg", "Execute", &make<FriendLinkReg>},
    {"/FriendLink/FriendLinkRegSave.asp", "QW_Common.FriendLinkRegSave", "Execute", &make<FriendLinkRegSave>},
    {"/FriendLink/FriendLinkModify.asp", "QW_Common.FriendLinkModify", "Execute", &make<FriendLinkModify>},
    {"/FriendLink/FriendLinkModifySave.asp", "QW_Common.FriendLinkModifySave", "Execute", &make<FriendLinkModifySave>},
    {"/FriendLink/FriendLinkDel.asp", "QW_Common.FriendLinkDel", "Execute", &make<FriendLinkDel>},
    {"/Announce.asp", "QW_Common.Announce", "Execute", &make<Announce>},
    // Publishing: the section's menu, a channel's selection and its chained runs.
    {"/admin/Refresh/Refresh_left.asp", "QW_Common.Refresh_Left", "Execute", &make<Refresh_Left>},
    {"/admin/Refresh/RefreshHtml.asp", "QW_Common.RefreshHtml", "Execute", &make<RefreshHtml>},
    {"/admin/Refresh/RefreshHtmlSave.asp", "QW_Common.RefreshHtmlSave", "Execute", &make<RefreshHtmlSave>},
    {"/admin/Refresh/RefreshIndex.asp", "QW_Common.RefreshIndex", "Execute", &make<RefreshIndex>},
    {"/admin/Refresh/RefreshJS.asp", "QW_Common.RefreshJS", "Execute", &make<RefreshJS>},
    {"/admin/Refresh/RefreshJSSave.asp", "QW_Common.RefreshJSSave", "Execute", &make<RefreshJSSave>},
    {"/admin/Refresh/RefreshSpecial.asp", "QW_Common.RefreshSpecial", "Execute", &make<RefreshTopics>},
    {"/admin/Refresh/RefreshSpecialSave.asp", "QW_Common.RefreshSpecialSave", "Execute", &make<RefreshTopicsSave>},
    {"/admin/Refresh/RefreshCommonPage.asp", "QW_Common.RefreshCommonPage", "Execute", &make<RefreshCommonPage>},
    {"/admin/Refresh/RefreshCommonPageSave.asp", "QW_Common.RefreshCommonPageSave", "Execute",
     &make<RefreshCommonPageSave>},
};

}  // namespace

// Declared outside the unnamed namespace because it is used by name elsewhere: the module macro
// below takes it, and PublicPagesTest walks it. That test expects 20 pages below
// /admin/Convention/ besides Convention_left.asp and 8 pages outside /admin/, so a row added to
// either group, say a ninth public page, has to raise the number there. constinit makes the
// compiler reject an initialiser that would have to run at start-up, so the table is complete
// before any dynamic initialiser can read it. For the same reason the rows above may hold only
// constant expressions, such as literals and function addresses.
constinit const com::PageTable kPageTable{kRows};

}  // namespace qw::common

// Stands at global scope, after the namespace is closed, so the table has to be named in full. The
// whole module is handed over through this one table, so a page class that has an include above
// but no row in kRows is not part of what is passed on.
QW_MODULE(qw::common::kPageTable)
