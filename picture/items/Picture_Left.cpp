/*
 * Answers the left panel request: render() admits the administrator, reads the query and hands the
 * details text to the shared cms::leftPanel, which builds the page around it. details() chooses
 * between a folder, a picture group and the channel's totals by the Type value. Database text
 * passes through h() on its way into the markup, while counts go in as plain numbers. The two
 * tables fix the dictionary menu and the badges of a group.
 */
#include "picture/items/Picture_Left.h"

#include "cms/ChannelAccess.h"
#include "cms/LeftPanel.h"
#include "host/core/ConversionFunctions.h"
#include "host/core/StringFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::picture {

namespace {

std::string h(const std::string& s) { return text::htmlEncode(s); }

// Each row gives the right that activates the entry, its caption, and the name and page handed to
// the browser's script.
constexpr cms::LeftDictionary kDictionaries[] = {
    {"QWP20001", "关键字管理", "PictureKeyWordPage", "Picture_KeyWordlist.asp"},
    {"QWP20002", "来源管理", "PictureOriginPage", "Picture_OriginList.asp"},
    {"QWP20003", "作者管理", "PictureAUTHORPAGE", "Picture_AuthorList.asp"}};

// One property of a group and its coloured sign. The column must also stand in the SELECT of
// details(), which reads it by name; a new badge needs both.
struct Badge {
  const char* column;
  const char* title;
  const char* colour;
  const char* mark;
};
// The order here is the order on screen, whatever order the properties were set in.
constexpr Badge kBadges[] = {{"Recommend", "推荐图片", "green", "荐"},
                             {"Popular", "热门图片", "red", "热"},
                             {"Rolls", "滚动图片", "#F709F7", "滚"},
                             {"Slide", "幻灯片图片", "black", "幻"},
                             {"Strip", "今日头条图片", "blue", "头"}};

// Null, empty and non-numeric values count as 0, so CLng only meets values it can convert.
long flag(const Variant& v) { return v.isNull() || v.isEmpty() || !IsNumeric(v) ? 0 : CLng(v).lng(); }

}  // namespace

// Returns the inner HTML of the details block, or an empty string when the folder or group is not
// found.
std::string Picture_Left::details(const std::string& type, const std::string& id) {
  // Text that is no number becomes -1, not 0, since 0 means a folder. That and numbers other than
  // 0 and 1 fall through to the channel totals.
  const long kind = IsNumeric(Variant(type)) ? CLng(Variant(type)).lng() : -1;
  if (kind == 0) {
    // The channel condition keeps an article folder's name out of this panel: its id finds no row
    // here.
    auto rs = db().query("SELECT FolderName, TJ, CreateDate FROM QW_Class WHERE ID = ? AND ChannelID = 2", {Variant(id)});
    if (rs->eof()) return "";
    // Counts direct children only: a folder with one subfolder that has two of its own shows 1.
    const long subs = db().query("SELECT COUNT(*) FROM QW_Class WHERE TN = ?", {Variant(id)})->field(0).lng();
    const long groups = db().query("SELECT COUNT(*) FROM QW_Photo WHERE Tid = ?", {Variant(id)})->field(0).lng();
    return "<b>" + h(rs->field(0).text()) + "</b><br>类型:" + (rs->field(1).lng() == 1 ? "图片频道" : "图片栏目") +
           "<br>栏目总数：<font color=red>" + std::to_string(subs) + "</font>个<br>图片总数：<font color=red>" +
           std::to_string(groups) + "</font>组<br>创建日期：" + h(rs->field(2).text());
  }
  if (kind == 1) {
    auto rs = db().query("SELECT Title, AddDate, Rank, Recommend, Popular, Rolls, Slide, Strip FROM QW_Photo WHERE "
                         "PicID = ?",
                         {Variant(id)});
    if (rs->eof()) return "";
    std::string badges;
    // The separator goes before a badge only when one is already there, so the list neither starts
    // nor ends with it.
    for (const Badge& b : kBadges)
      if (flag(rs->field(b.column)) == 1)
        badges += std::string(badges.empty() ? "" : "&nbsp;") + "<span title=\"" + b.title +
                  "\" style=\"cursor:default\"><font color=\"" + b.colour + "\">" + b.mark + "</font></span>";
    return "<b>" + h(rs->field(0).text()) + "</b><br>类 型:图片组<br>星 级：" + h(rs->field(2).text()) +
           "<br>属 性：" + (badges.empty() ? "无" : badges) + "<br>添加日期：" + h(rs->field(1).text());
  }
  // A parent of '0' marks a top folder, which is what the panel calls a channel.
  const long tops =
      db().query("SELECT COUNT(*) FROM QW_Class WHERE ChannelID = 2 AND TN = '0' AND DelTF = 0")->field(0).lng();
  const long groups = db().query("SELECT COUNT(*) FROM QW_Photo WHERE DelTF = 0")->field(0).lng();
  const long waiting = db().query("SELECT COUNT(*) FROM QW_Photo WHERE Verific = 0")->field(0).lng();
  return "<div style=\"height:5px\"></div>频道总数：<font color=blue>" + std::to_string(tops) +
         "</font>个<br>图片总数：<font color=blue>" + std::to_string(groups) +
         "</font>组<br>待审图片：<font color=red>" + std::to_string(waiting) +
         "</font>组<br><br>小技巧：<br>按住<font color=#FF0000>Shift</font>键连续选择，按住<font color=#FF0000>Ctrl"
         "</font>键多项选择,按<font color=#FF0000>Delete</font>键删除选中项";
}

void Picture_Left::render() {
  const cms::Channel& channel = cms::requiredOpenChannel(2);
  // Stands before details() is called, because that text already carries titles and counts.
  if (!cms::holdsChannel(*this, channel)) services().refuse(Services::Refusal::Back);
  const cms::LeftQuery q = cms::leftQuery(*this);
  write(cms::leftPanel(*this, channel, q, details(q.type, q.id),
                       {"添加一组新图片", {"查看选中图片的评论", "编辑这组图片", "删除这组图片"}, kDictionaries}));
}

}  // namespace qw::picture
