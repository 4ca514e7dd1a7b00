/*
 * Describes the common-operations menu as constant tables and hands them to the section-menu
 * engine. The engine receives the page's services and decides from them which rows are active, so
 * a new entry needs only a table row here.
 */
#include "common/console/Convention_Left.h"

#include "cms/SectionMenu.h"

namespace qw::common {

namespace {

using cms::MenuEntry;
using cms::MenuGroup;

// The second field is the right an entry needs. The last row has no right and no target page; its
// final flag marks it as inert, and it is shown without being counted as disabled.
constexpr MenuEntry kEntries[] = {
    {"友情链接", "QWCT10001", "友情链接管理", "Disabled", "Link_Main.asp"},
    {"站点公告", "QWCT10002", "网站公告管理", "AnnounceList", "Announce_Main.asp"},
    {"站内链接", "QWCT10005", "站内链接管理", "InnerLinkList", "Inner_Main.asp"},
    {"后台日志", "QWCT10003", "后台日志管理", "LogList", "Log_Main.asp"},
    {"广告管理", {}, {}, {}, {}, true},
};
constexpr MenuGroup kGroups[] = {{{}, "ConventionLastPic", {}, "Blank.gif", kEntries}};
constexpr cms::SectionMenu kMenu{.title = "系统管理",
                                 .caption = "常规管理",
                                 .id = "QW_ConventionManage",
                                 .crumbRoot = "常规管理",
                                 .groups = kGroups};

}  // namespace

void Convention_Left::render() { write(kMenu.render(services())); }

}  // namespace qw::common
