/*
 * Writes the details shown in the download channel's left panel. render() checks the channel and
 * the administrator, reads the query, lets details() build the HTML for a folder, an item or the
 * whole channel, and passes it with the menus to the shared cms::leftPanel. Everything is read
 * fresh from QW_Class and QW_DownLoad on each request, and text columns are encoded before they
 * enter the markup.
 */
#include "download/items/Down_Left.h"

#include "cms/ChannelAccess.h"
#include "cms/LeftPanel.h"
#include "host/core/ConversionFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::download {

namespace {

std::string h(const std::string& s) { return text::htmlEncode(s); }

// Each row ties a right to a caption, a name and an address. The right decides whether the entry
// can be clicked, so a code must stay with its own page.
constexpr cms::LeftDictionary kMenu[] = {{"QWD20000", "下载参数设置", "SetDownParam", "Down_Param.asp"},
                                         {"QWD20004", "镜像服务器管理", "FarServerPage", "Down_ServerMain.asp"},
                                         {"QWD20001", "关键字管理", "DownKeyWordPage", "Down_KeyWordlist.asp"},
                                         {"QWD20002", "来源管理", "DownOriginPage", "Down_OriginList.asp"},
                                         {"QWD20003", "作者/开发商管理", "DownAUTHORPAGE", "Down_AuthorList.asp"}};

// Null, empty and non-numeric columns read as 0. The tests stand before CLng so that it only
// receives a number, and callers can simply compare with 1.
long flag(const Variant& v) { return v.isNull() || v.isEmpty() || !IsNumeric(v) ? 0 : CLng(v).lng(); }

}  // namespace

// Returns the HTML for one selection. An id without a row gives an empty string, while a type
// other than 0 or 1 gives the totals of the channel.
std::string Down_Left::details(const std::string& type, const std::string& id) {
  // The fallback is -1 because 0 already means a folder; type "abc" therefore ends at the channel
  // totals.
  const long kind = IsNumeric(Variant(type)) ? CLng(Variant(type)).lng() : -1;
  if (kind == 0) {
    // The channel condition keeps a folder of another channel from being shown here, even when its
    // id is right.
    auto rs = db().query("SELECT FolderName, TJ, CreateDate FROM QW_Class WHERE ID = ? AND ChannelID = 3", {Variant(id)});
    if (rs->eof()) return "";
    // Counts direct children only: TN holds the parent's id, so folders two levels down are not
    // included. The item count below likewise covers this folder alone.
    const long subs = db().query("SELECT COUNT(*) FROM QW_Class WHERE TN = ?", {Variant(id)})->field(0).lng();
    const long items = db().query("SELECT COUNT(*) FROM QW_DownLoad WHERE Tid = ?", {Variant(id)})->field(0).lng();
    return "<b>" + h(rs->field(0).text()) + "</b><br>类型:" + (rs->field(1).lng() == 1 ? "下载频道" : "下载栏目") +
           "<br>栏目总数：<font color=red>" + std::to_string(subs) + "</font>个<br>下载总数：<font color=red>" +
           std::to_string(items) + "</font>个<br>创建日期：" + h(rs->field(2).text());
  }
  if (kind == 1) {
    auto rs = db().query("SELECT Title, AddDate, Recommend, Popular, DownSize FROM QW_DownLoad WHERE DownID = ?",
                         {Variant(id)});
    if (rs->eof()) return "";
    std::string badges;
    if (flag(rs->field(2)) == 1)
      badges += "<span title=\"推荐下载\" style=\"cursor:default\"><font color=\"green\">荐</font></span>";
    // The space goes in only when the first badge is present, so a download that is popular but
    // not recommended starts without one.
    if (flag(rs->field(3)) == 1)
      badges += std::string(badges.empty() ? "" : "&nbsp;") +
                "<span title=\"热门下载\" style=\"cursor:default\"><font color=\"red\">热</font></span>";
    return "<b>" + h(rs->field(0).text()) + "</b><br>类型:下载项<br>大 小：" + h(rs->field(4).text()) + "<br>属 性：" +
           (badges.empty() ? "无" : badges) + "<br>添加日期：" + h(rs->field(1).text());
  }
  const long tops =
      db().query("SELECT COUNT(*) FROM QW_Class WHERE ChannelID = 3 AND TN = '0' AND DelTF = 0")->field(0).lng();
  const long items = db().query("SELECT COUNT(*) FROM QW_DownLoad WHERE DelTF = 0")->field(0).lng();
  const long waiting = db().query("SELECT COUNT(*) FROM QW_DownLoad WHERE Verific = 0")->field(0).lng();
  return "<div style=\"height:5px\"></div>频道总数：<font color=blue>" + std::to_string(tops) +
         "</font>个<br>下载总数：<font color=blue>" + std::to_string(items) +
         "</font>个<br>待审下载：<font color=red>" + std::to_string(waiting) +
         "</font>个<br><br>小技巧：<br>按住<font color=#FF0000>Shift</font>键连续选择，按住<font color=#FF0000>Ctrl"
         "</font>键多项选择,按<font color=#FF0000>Delete</font>键删除选中项";
}

// The refusal stands before details(), so no titles or totals are read for someone who does not
// hold the channel.
void Down_Left::render() {
  const cms::Channel& channel = cms::requiredOpenChannel(3);
  if (!cms::holdsChannel(*this, channel)) services().refuse(Services::Refusal::Back);
  const cms::LeftQuery q = cms::leftQuery(*this);
  write(cms::leftPanel(*this, channel, q, details(q.type, q.id),
                       {"添加一个新下载", {"查看选中下载的评论", "编辑这个下载", "删除这个下载"}, kMenu}));
}

}  // namespace qw::download
