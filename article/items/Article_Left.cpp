/*
 * Builds the article channel's left panel. render() checks that the user holds the channel, reads
 * the request into a LeftQuery, lets details() turn its type and id into an HTML box, and hands
 * that box with the menu captions to the shared panel writer. The box comes from fresh queries on
 * each request; nothing is cached here.
 */
#include "article/items/Article_Left.h"

#include "article/items/ArticleMarks.h"
#include "cms/ChannelAccess.h"
#include "cms/LeftPanel.h"
#include "host/core/ConversionFunctions.h"
#include "host/core/StringFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"
#include "host/text/CodePage.h"

namespace qw::article {

namespace {

std::string h(const std::string& s) { return text::htmlEncode(s); }

// The first string of a row is the right that makes the entry active: an editor with only QWA20001
// gets the keyword entry's call and not the author one.
constexpr cms::LeftDictionary kDictionaries[] = {
    {"QWA20001", "关键字管理", "KeyWordPage", "Article_KeyWordlist.asp"},
    {"QWA20002", "来源管理", "OriginPage", "Article_OriginList.asp"},
    {"QWA20003", "作者管理", "AUTHORPAGE", "Article_AuthorList.asp"},
    {"QWA20004", "责任编辑管理", "EDITORPAGE", "Article_EditorList.asp"}};

// Null, empty or non-numeric columns count as 0, so an unset mark never reaches CLng().
long flag(const Variant& v) { return v.isNull() || v.isEmpty() || !IsNumeric(v) ? 0 : CLng(v).lng(); }

}  // namespace

std::string Article_Left::details(const std::string& type, const std::string& id) {
  // Text that is no number, such as an empty type, becomes -1. That and every number except 0 and
  // 1 fall through to the channel totals at the end.
  const long kind = IsNumeric(Variant(type)) ? CLng(Variant(type)).lng() : -1;
  if (kind == 0) {
    auto rs = db().query("SELECT FolderName, TJ, CreateDate FROM QW_Class WHERE ID = ?", {Variant(id)});
    if (rs->eof()) return "";
    // Both counts cover this folder alone: subfolders that name it as parent and articles filed
    // directly in it, not those deeper down.
    const long subs = db().query("SELECT COUNT(*) FROM QW_Class WHERE TN = ?", {Variant(id)})->field(0).lng();
    const long items = db().query("SELECT COUNT(*) FROM QW_Article WHERE Tid = ?", {Variant(id)})->field(0).lng();
    return "<b>" + h(rs->field(0).text()) + "</b><br>类型:" + (rs->field(1).lng() == 1 ? "文章频道" : "文章栏目") +
           "<br>栏目总数：<font color=red>" + std::to_string(subs) + "</font>个<br>文章总数：<font color=red>" +
           std::to_string(items) + "</font>篇<br>创建日期：" + h(rs->field(2).text());
  }
  if (kind == 1) {
    auto rs = db().query(
        "SELECT Title, PicNews, AddDate, ArticleContent, Recommend, Popular, Strip, Rolls, Slide FROM QW_Article "
        "WHERE NewsID = ?",
        {Variant(id)});
    if (rs->eof()) return "";
    std::string marks;
    // The table supplies the column to test along with the title, colour and sign, so its order is
    // the order shown. Recommend and Slide both set to 1 give two signs with a single &nbsp;
    // between them.
    for (const ArticleMark& m : kArticleMarks)
      if (flag(rs->field(m.column)) == 1)
        marks += std::string(marks.empty() ? "" : "&nbsp;") + "<span title=\"" + m.title + "\"><font color=\"" +
                 m.colour + "\">" + m.mark + "</font></span>";
    // Title and date are encoded, but marks is inserted as it is, because it already holds
    // finished markup.
    return "<b>" + h(rs->field(0).text()) + "</b><br>类型:" + (flag(rs->field(1)) == 1 ? "图片文章" : "文章") +
           "<br>大 小：" + std::to_string(text::charCount(rs->field(3).text())) + "byte(s)<br>属 性：" +
           (marks.empty() ? "无" : marks) + "<br>添加日期：" + h(rs->field(2).text());
  }
  // A parent of '0' marks a top folder, so this counts channels and leaves their subfolders out.
  const long tops = db().query("SELECT COUNT(*) FROM QW_Class WHERE ChannelID = 1 AND TN = '0' AND DelTF = 0")
                        ->field(0)
                        .lng();
  const long items = db().query("SELECT COUNT(*) FROM QW_Article WHERE DelTF = 0")->field(0).lng();
  const long waiting = db().query("SELECT COUNT(*) FROM QW_Article WHERE Verific = 0")->field(0).lng();
  return "频道总数：<font color=blue>" + std::to_string(tops) + "</font>个<br>文章总数：<font color=blue>" +
         std::to_string(items) + "</font>篇<br>待审文章：<font color=red>" + std::to_string(waiting) +
         "</font>篇<br><br>小技巧：按住<font color=red>Shift</font>键可连续选择，按住<font color=red>Ctrl</font>"
         "键可逐个选择，按<font color=red>Delete</font>键可删除选中的项目。";
}

void Article_Left::render() {
  const cms::Channel& channel = cms::requiredOpenChannel(1);
  // The test comes before leftQuery() and details(), so no count or title is read for a user
  // without the channel. It relies on refuse() not returning.
  if (!cms::holdsChannel(*this, channel)) services().refuse(Services::Refusal::Back);
  const cms::LeftQuery q = cms::leftQuery(*this);
  write(cms::leftPanel(*this, channel, q, details(q.type, q.id),
                       {"添加一篇新文章", {"查看选中文章的评论", "编辑这篇文章", "删除这篇文章"}, kDictionaries}));
}

}  // namespace qw::article
