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
    {"/admin/User/Admin_Del.asp", "QW_Common.Admin_Del", "Execute", &make<Admin_Del>},
    {"/admin/User/AdminAdd.asp", "QW_Common.AdminAdd", "Execute", &make<AdminAdd>},
    {"/admin/User/AdminAdd_Save.asp", "QW_Common.AdminAdd_Save", "Execute", &make<AdminAdd_Save>},
    {"/admin/User/AdminGroupAdd.asp", "QW_Common.AdminGroupAdd", "Execute", &make<AdminGroupAdd>},
    {"/admin/User/AdminGroupAdd_Save.asp", "QW_Common.AdminGroupAdd_Save", "Execute", &make<AdminGroupAdd_Save>},
    {"/admin/User/AdminGroup_Del.asp", "QW_Common.AdminGroup_Del", "Execute", &make<AdminGroup_Del>},
    {"/admin/User/AdminGroupPower.asp", "QW_Common.AdminGroupPower", "Execute", &make<AdminGroupPower>},
    {"/admin/User/SetAdminPass.asp", "QW_Common.SetAdminPass", "Execute", &AdminPasswordPage::makeSetAdminPass},
    {"/admin/User/EditAdminPass.asp", "QW_Common.EditAdminPass", "Execute", &AdminPasswordPage::makeEditAdminPass},

    // Template-file picker.
    {"/admin/Dialog/SelectTemplate.asp", "QW_Common.SelectTemplate", "Execute", &make<SelectTemplate>},
    {"/admin/Dialog/FolderList.asp", "QW_Common.FolderList", "Execute", &make<FolderList>},

    // File picker of the upload folders: dialog, file manager, preview, upload form.
    {"/admin/Dialog/SelectPic.asp", "QW_Common.SelectPic", "Execute", &make<SelectPic>},
    {"/admin/Dialog/FolderFileList.asp", "QW_Common.FolderFileList", "Execute", &make<FolderFileList>},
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
};

}  // namespace

constinit const com::PageTable kPageTable{kRows};

}  // namespace qw::common

QW_MODULE(qw::common::kPageTable)
