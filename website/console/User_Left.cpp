/*
 * Builds the administrators' menu from constant tables: the entry list sits in one group, the
 * group in kMenu, and render writes what the section-menu engine makes of kMenu with this
 * request's services. A change to the menu is a change to these tables.
 */
#include "website/console/User_Left.h"

#include "cms/SectionMenu.h"

namespace qw::site {

namespace {

using cms::MenuEntry;
using cms::MenuGroup;

constexpr MenuEntry kAdministrators[] = {
    {"所有管理员组", "QWUserAdminPower", "所有管理员组", "Disabled", "User_AdminMain.asp"},
};
constexpr MenuGroup kGroups[] = {
    {"管理员管理", "UserAdministrators", "../Images/Folder/EndOpen.gif", "blank.gif", kAdministrators},
};
constexpr cms::SectionMenu kMenu{.title = "用户管理",
                                 .caption = "用户管理",
                                 .id = "QW_UserManage",
                                 .crumbRoot = "管理员管理",
                                 .groups = kGroups,
                                 .moduleKey = "QWUserAdminPower"};

}  // namespace

void User_Left::render() { write(kMenu.render(services())); }

}  // namespace qw::site
