/*
 * Builds the section menu from constant tables and writes it in one call. The entries sit in one
 * group, the group in the menu, and the engine receives the page's services to render them.
 */
#include "collect/admin/Collect_Left.h"

#include "cms/SectionMenu.h"

namespace qw::collect {

namespace {

using cms::MenuEntry;
using cms::MenuGroup;

// The second text of an entry is its right, so it must match the right its target page requires.
constexpr MenuEntry kEntries[] = {
    {"项目管理", "QWCL10001", "项目管理", "Disabled", "Collect_Main.asp"},
    {"数据采集", "QWCL10002", "数据采集", "DataCollect", "Collect_ItemStart.asp"},
    {"过滤设置", "QWCL10003", "过滤设置", "Disabled", "Collect_ItemFilters.asp"},
    {"审核入库", "QWCL10004", "审核入库", "Disabled", "Collect_IntoDatabase.asp"},
    {"历史记录", "QWCL10005", "历史记录", "CollectHistory", "Collect_ItemHistory.asp"},
};
constexpr MenuGroup kGroups[] = {{{}, "ConventionLastPic", {}, "Blank.gif", kEntries}};
constexpr cms::SectionMenu kMenu{.title = "系统管理",
                                 .caption = "信息采集管理",
                                 .id = "QW_ConventionManage",
                                 .crumbRoot = "信息采集管理",
                                 .groups = kGroups};

}  // namespace

void Collect_Left::render() { write(kMenu.render(services())); }

}  // namespace qw::collect
