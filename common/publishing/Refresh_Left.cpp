/*
 * Writes the publishing menu from a fixed table. The entries, their group and the menu settings
 * are compile-time constants; only the permission tests depend on the request, through the
 * services passed to the menu engine.
 */
#include "common/publishing/Refresh_Left.h"

#include "cms/SectionMenu.h"

namespace qw::common {

namespace {

using cms::MenuEntry;
using cms::MenuGroup;

// The codes must match those the target pages test themselves: RefreshTopics checks QWRF10006 and
// RefreshJS QWRF10007.
constexpr MenuEntry kEntries[] = {
    {"发布站点首页", "QWRF10001", "发布站点首页", "Disabled", "RefreshIndex.asp"},
    {"文章中心发布", "QWRF10002", "文章中心发布", "Disabled", "RefreshHtml.asp?ChannelID=1"},
    {"图片中心发布", "QWRF10003", "图片中心发布", "Disabled", "RefreshHtml.asp?ChannelID=2"},
    {"下载中心发布", "QWRF10004", "下载中心发布", "Disabled", "RefreshHtml.asp?ChannelID=3"},
    {"商城中心发布", {}, {}, {}, {}},  // the shop channel: never granted
    {"专题发布管理", "QWRF10006", "专题发布管理", "Disabled", "RefreshSpecial.asp"},
    {"系统JS发布管理", "QWRF10007", "系统JS发布管理", "Disabled", "RefreshJS.asp"},
    {"通用页面发布管理", "QWRF10008", "通用页面发布管理", "Disabled", "RefreshCommonPage.asp"},
};
// The group refers to kEntries and the menu to kGroups, so the definitions keep this order.
constexpr MenuGroup kGroups[] = {{{}, "QW_RefreshManage", {}, "Blank.gif", kEntries}};
constexpr cms::SectionMenu kMenu{.title = "站点发布管理",
                                 .caption = "站点发布管理",
                                 .id = "QW_RefreshManage",
                                 .crumbRoot = "站点发布",
                                 .groups = kGroups,
                                 .plainCrumbs = true};

}  // namespace

void Refresh_Left::render() { write(kMenu.render(services())); }

}  // namespace qw::common
