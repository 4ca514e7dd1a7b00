/*
 * Shows one comment in a small window together with a link to the item it belongs to. The comment
 * row is found by key and channel; its InfoID then leads to the item's title, folder and file
 * name, from which the address is made. Title and address start empty and are filled only as far
 * as the lookups succeed, so a comment whose item is gone can still be read.
 */
#include "cms/CommentView.h"

#include <string>

#include "cms/Comments.h"
#include "cms/DictionaryPage.h"
#include "cms/ListPaging.h"
#include "host/com/Dispatch.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Server.h"
#include "host/text/Escape.h"
#include "host/text/StoredAddress.h"

namespace qw::cms {

namespace {

// The value is written as markup, so a caller must encode plain text before passing it.
std::string row(std::string_view caption, std::string_view value) {
  return "<tr><td width=\"20%\" align=\"right\" height=\"24\">" + std::string(caption) + "：</td><td>" +
         std::string(value) + "</td></tr>\n";
}

}  // namespace

void CommentView::render() {
  const CommentPages& pages = this->pages();
  if (!services().allowed(channel(), pages.right)) services().refuse(Services::Refusal::Close);
  std::string out = consoleHead("查看评论", "../Inc/ModeWindow.css", "", {"../JS/Common.js"}) + "<body>\n";
  const std::string key = services().requestValue("CommentID");
  // The number must print back as the very text received: "12" passes, while "012" fails because a
  // printed number has no leading zero. That also means std::stol below gets plain digits.
  const bool whole = !key.empty() && requestedPage(key, 0) > 0 && std::to_string(requestedPage(key, 0)) == key;
  // A malformed key leaves the recordset null without a query; the next test treats that like a
  // comment not found.
  auto rs = whole ? db().query("SELECT * FROM QW_Comment WHERE ID = ? AND ChannelID = ?",
                               {Variant(std::stol(key)), Variant(channel())})
                  : nullptr;
  if (!rs || rs->eof()) {
    write(out + "参数传递出错!</body>\n</html>\n");
    return;
  }
  // Raises an error for a channel that is not open. Its row supplies the item table and the key
  // and folder columns used below.
  const Channel& ch = requiredOpenChannel(channel());
  std::string title, address;
  {
    auto item = db().query("SELECT " + std::string(pages.titleColumn) + ", " + std::string(ch.folderColumn) +
                               ", Fname FROM " + std::string(ch.itemTable) + " WHERE " + std::string(ch.keyColumn) +
                               " = ?",
                           {Variant(rs->field("InfoID").text())});
    if (!item->eof()) {
      title = item->field(pages.titleColumn).text();
      // Created only when the item exists, since nothing else needs the object.
      Variant functions(server().CreateObject("QW_Common.RefreshFunction"));
      // A folder that is gone has no address: the title is shown unlinked
      // (the file name alone would resolve against this console page).
      const std::string folder =
          qw::call(functions, "GetFolderPath", item->field(ch.folderColumn).text(), false).text();
      if (!folder.empty()) address = folder + item->field("Fname").text();
    }
  }
  // Encodes at the moment of reading, so the rows built from it can go straight to row().
  auto field = [&](const char* column) { return text::htmlEncode(rs->field(column).text()); };
  const std::string email = rs->field("Email").text();
  out += "<fieldset><legend>查看评论信息</legend>\n<table width=\"100%\" border=\"0\" cellpadding=\"2\" cellspacing=\"1\">\n";
  // The title is encoded in both branches, as link text and as plain text.
  out += row(pages.itemCaption, address.empty() ? text::htmlEncode(title)
                                                 : text::StoredAddress::link(address, text::htmlEncode(title),
                                                                             "target=\"_blank\""));
  out += row("发表人", field("UserName"));
  out += row("电子邮箱", services().validEmail(email) ? "<a href=\"" + text::addressEncode("MailTo:" + email) +
                                                            "\" target=\"_blank\">" + text::htmlEncode(email) + "</a>"
                                                      : text::htmlEncode(email));
  out += row("发表IP", field("UserIP"));
  out += row("发表时间", field("AddDate"));
  out += row("支持票数", field("score"));
  out += row("反对票数", field("oscore"));
  out += row("评论状态", rs->field("Verific").lng() == 1 ? "<font color=\"red\">已审核</font>"
                                                        : "<font color=\"green\">未审核</font>");
  out += row("评论内容", "<div style=\"width:380px;height:110px;overflow:auto;border:3px double #999\">" +
                             text::htmlEncode(trimmedText(rs->field("Content"))) + "</div>");
  // The script is encoded once more because it stands inside an onClick attribute. Without an
  // address the button is still written, but disabled.
  out += "</table>\n</fieldset>\n<div align=\"center\"><input type=\"button\" class=\"buttonstyle\" value=\"" +
         std::string(pages.itemButton) + "\" onClick=\"" + text::attrEncode(text::StoredAddress::openScript(address, "new")) +
         "\"" + (address.empty() ? " disabled" : "") +
         "> <input type=\"button\" class=\"buttonstyle\" value=\"关闭窗口\" onClick=\"window.close();\"></div>\n";
  write(out + "</body>\n</html>\n");
}

}  // namespace qw::cms
