#include "common/settings/System_Left.h"

#include <iterator>
#include <string>

#include "cms/Channel.h"
#include "common/settings/SettingsMarkup.h"

namespace qw::common {

namespace {

struct Group {
  const char* caption;
  const char* id;
  const char* foldIcon;
  const char* branch;  // the first branch picture of its entries
};
constexpr Group kGroups[] = {
    {"系统设置", "SystemLastArticle", "../Images/Folder/Open.gif", "HR.gif"},
    {"模块信息设置", "SystemChannel", "../Images/Folder/Open.gif", "HR.gif"},
    {"系统信息", "SystemLastDown", "../Images/Folder/EndOpen.gif", "blank.gif"},
};

struct Entry {
  int group;  // index into kGroups
  std::string_view caption;
  std::string_view code;  // "": always disabled
  std::string_view page;
  std::string_view crumb;
  std::string_view symbol;
  bool last;  // last entry of its group
};
// Groups 0 and 2; group 1 holds one entry per channel (see render).
constexpr Entry kEntries[] = {
    {0, "基本信息设置", "QWST10001", "System_SiteConfig.asp?SetType=1", "基本信息设置", "SetSystem", false},
    {0, "目录信息设置", "QWST10002", "System_SiteConfig.asp?SetType=2", "目录信息设置", "SetSystem", false},
    {0, "开关选项设置", "QWST10004", "System_SiteConfig.asp?SetType=4", "开关选项设置", "SetSystem", false},
    {0, "缩略图选项设置", "QWST10004", "System_Thumb.asp", "缩略图选项设置", "SetSystem", false},
    {0, "附加选项设置", "QWST10003", "System_SiteConfig.asp?SetType=3", "附加选项设置", "SetSystem", true},
    {2, "系统空间占用量", "QWST10007", "System_WebUseInfo.asp", "查看系统空间占用量", "Disabled", false},
    {2, "组件支持情况", "QWST10008", "System_Server.asp", "查看组件支持情况", "Disabled", false},
    {2, "服务器参数探测", "QWST10009", "System_main.asp", "服务器参数探测", "Disabled", true},
};
constexpr int kChannelGroup = 1;

constexpr const char* kHover =
    " onMouseOver=\"this.className='LeftMouseOver'\" onMouseOut=\"this.className='LeftMouseOut'\"";

std::string groupHeader(const Group& g) {
  std::string id = g.id;
  return "<tr AllParentID=\"QW_SystemManage\" ParentID=\"QW_SystemManage\">\n<td>\n"
         "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\n<tr>\n"
         "<td width=\"16\"><img src=\"" + std::string(g.foldIcon) + "\" style=\"cursor:hand\" "
         "onClick=\"ClickImgEvent(this,'" + id + "');\"></td>\n"
         "<td width=\"20\"><img src=\"../Images/Folder/folderclosed.gif\"></td>\n"
         "<td class=\"LeftMouseOut\"" + kHover + "><span style=\"cursor:default\" "
         "onClick=\"SelectObjItem(this,'','Disabled','');this.parentNode.parentNode.cells[0].firstChild.src='" +
         g.foldIcon + "';ShowChildClass('" + id + "');\">" + g.caption + "</span></td>\n</tr>\n</table>\n";
}

std::string entryRow(const Group& group, const Entry& e, bool granted) {
  std::string out = std::string("<tr AllParentID=\"") + group.id + "\" ParentID=\"" + group.id + "\"" +
                    (granted ? "" : " Disabled") + ">\n";
  out += std::string("<td width=\"16\"><img src=\"../Images/Folder/") + group.branch + "\"></td>\n";
  out += std::string("<td width=\"16\"><img src=\"../Images/Folder/") + (e.last ? "lastnode.gif" : "Node.gif") +
         "\"></td>\n<td width=\"20\"><img src=\"../Images/Folder/folderclosed.gif\"></td>\n";
  out += std::string("<td class=\"LeftMouseOut\"") + kHover + "><span style=\"cursor:default\"";
  if (granted)
    out.append(" onClick=\"SelectObjItem(this,'系统设置 >> <font color=red>")
        .append(e.crumb)
        .append("</font>','")
        .append(e.symbol)
        .append("','")
        .append(e.page)
        .append("');\"");
  out.append(">").append(e.caption).append("</span></td>\n</tr>\n");
  return out;
}

}  // namespace

void System_Left::render() {
  auto granted = [&](const Entry& e) { return !e.code.empty() && services().allowed(0, e.code); };
  std::string out = SettingsMarkup::head(
      "系统管理", "", "",
      "<script language=\"JavaScript\" src=\"../JS/SetFocus.js\"></script>\n"
      "<script language=\"JavaScript\" src=\"../JS/Common.js\"></script>\n"
      "<script language=\"JavaScript\" src=\"../JS/TreeList.js\"></script>\n"
      "<link href=\"../Inc/ManageMent.css\" rel=\"stylesheet\" type=\"text/css\">\n"
      "<link href=\"../Inc/Admin_Style.CSS\" rel=\"stylesheet\" type=\"text/css\">\n");
  out.replace(out.find("<html>"), 6, "<html lang=\"zh-cn\">");
  out += "<body leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\" bgcolor=\"#F1FAFA\">\n"
         "<div style=\"height:96%;overflow:auto\">\n"
         "<table width=\"145\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\" id=\"TreeTable\">\n"
         "<tr AllParentID=\"0\" ParentID=\"0\" ClassID=\"QW_SystemManage\">\n"
         "<td><img src=\"../Images/sys.gif\"> 系统管理</td>\n</tr>\n";

  for (size_t g = 0; g < std::size(kGroups); ++g) {
    const Group& group = kGroups[g];
    out += groupHeader(group);
    out += "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\n";
    if (static_cast<int>(g) == kChannelGroup) {
      // A channel's settings page; the closed shop has no code, so its
      // entry is always disabled.
      for (const cms::Channel& c : cms::channels()) {
        const std::string caption = std::string(c.centreWord) + "设置";
        const std::string page = "System_ChannelConfig.asp?ChannelID=" + std::to_string(c.number);
        Entry e{kChannelGroup, caption, c.settingsCode, page, caption, "SetSystem", &c == &cms::channels().back()};
        if (!c.open) e.page = e.crumb = e.symbol = {};
        out += entryRow(group, e, granted(e));
      }
    }
    for (const Entry& e : kEntries)
      if (e.group == static_cast<int>(g)) out += entryRow(group, e, granted(e));
    out += "</table>\n</td>\n</tr>\n";
  }
  out += "<tr AllParentID=\"0\" ParentID=\"0\" ClassID=\"QW_LabelManage\"><td>&nbsp;</td></tr>\n"
         "</table>\n</div>\n</body>\n</html>\n";
  if (!services().allowed(0, "QWSystemPower"))
    out += "<script language=\"JavaScript\">\nvar Cells = document.getElementsByTagName('TD');\n"
           "for (var i = 0; i < Cells.length; i++) Cells[i].disabled = true;\n</script>\n";
  write(out);
}

}  // namespace qw::common
