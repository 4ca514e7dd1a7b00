// The classes of QW_Common, created by program identifier.
#include "common/console/Admin_Index.h"
#include "common/console/AdminAdd.h"
#include "common/console/AdminAdd_Save.h"
#include "common/console/AdminGroupAdd.h"
#include "common/console/AdminGroupAdd_Save.h"
#include "common/console/AdminGroupPower.h"
#include "common/console/AdminGroup_Del.h"
#include "common/console/AdminPasswordPage.h"
#include "common/console/Admin_Del.h"
#include "common/console/User_AdminMain.h"
#include "common/console/Convention_Left.h"
#include "common/console/Foot.h"
#include "common/console/Frame.h"
#include "common/console/Head.h"
#include "common/console/Left.h"
#include "common/console/Main.h"
#include "common/console/Split.h"
#include "common/folders/ChannelFolder.h"
#include "common/folders/FolderList.h"
#include "common/folders/SelectTemplate.h"
#include "common/labelfunctions/RefreshFunction.h"
#include "common/services/Common.h"
#include "common/settings/System_ChannelConfig.h"
#include "common/settings/System_Left.h"
#include "common/settings/System_Server.h"
#include "common/settings/System_SiteConfig.h"
#include "common/settings/System_Thumb.h"
#include "common/settings/System_WebUseInfo.h"
#include "host/com/Module.h"

namespace {

const qw::com::ClassEntry kClasses[] = {
    {"QW_Common.Common", &qw::com::make<qw::common::Common>},
    {"QW_Common.RefreshFunction", &qw::com::make<qw::common::RefreshFunction>},
    {"QW_Common.ChannelFolder", &qw::com::make<qw::common::ChannelFolder>},
    {"QW_Common.SelectTemplate", &qw::com::make<qw::common::SelectTemplate>},
    {"QW_Common.FolderList", &qw::com::make<qw::common::FolderList>},
    {"QW_Common.Admin_Index", &qw::com::make<qw::common::Admin_Index>},
    {"QW_Common.Head", &qw::com::make<qw::common::Head>},
    {"QW_Common.Split", &qw::com::make<qw::common::Split>},
    {"QW_Common.Left", &qw::com::make<qw::common::Left>},
    {"QW_Common.Main", &qw::com::make<qw::common::Main>},
    {"QW_Common.Foot", &qw::com::make<qw::common::Foot>},
    {"QW_Common.Frame", &qw::com::make<qw::common::Frame>},
    {"QW_Common.Convention_Left", &qw::com::make<qw::common::Convention_Left>},
    // Administrators, groups and passwords.
    {"QW_Common.User_AdminMain", &qw::com::make<qw::common::User_AdminMain>},
    {"QW_Common.Admin_Del", &qw::com::make<qw::common::Admin_Del>},
    {"QW_Common.AdminAdd", &qw::com::make<qw::common::AdminAdd>},
    {"QW_Common.AdminAdd_Save", &qw::com::make<qw::common::AdminAdd_Save>},
    {"QW_Common.AdminGroupAdd", &qw::com::make<qw::common::AdminGroupAdd>},
    {"QW_Common.AdminGroupAdd_Save", &qw::com::make<qw::common::AdminGroupAdd_Save>},
    {"QW_Common.AdminGroup_Del", &qw::com::make<qw::common::AdminGroup_Del>},
    {"QW_Common.AdminGroupPower", &qw::com::make<qw::common::AdminGroupPower>},
    {"QW_Common.SetAdminPass", &qw::common::AdminPasswordPage::makeSetAdminPass},
    {"QW_Common.EditAdminPass", &qw::common::AdminPasswordPage::makeEditAdminPass},
    // System settings.
    {"QW_Common.System_SiteConfig", &qw::com::make<qw::common::System_SiteConfig>},
    {"QW_Common.System_ChannelConfig", &qw::com::make<qw::common::System_ChannelConfig>},
    {"QW_Common.System_Left", &qw::com::make<qw::common::System_Left>},
    {"QW_Common.System_Thumb", &qw::com::make<qw::common::System_Thumb>},
    {"QW_Common.System_WebUseInfo", &qw::com::make<qw::common::System_WebUseInfo>},
    {"QW_Common.System_Server", &qw::com::make<qw::common::System_Server>},
};

}  // namespace

QW_MODULE(kClasses)
