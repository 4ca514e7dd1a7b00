/*
 * Rebuilds an approved item's pages through publishItem and redirects the browser to the item's
 * address. The item row is read once: its folder, Verific and Fname serve the folder lookup, the
 * approval test and the file name. Failures after the right test answer with an alert and return,
 * so the redirect follows only a successful build.
 */
#include "cms/ChannelView.h"

#include "cms/ItemPages.h"
#include "cms/ItemPublish.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Response.h"
#include "host/text/Escape.h"

namespace qw::cms {

void ChannelView::render() {
  if (!services().allowed(channel_.number, channel_.rights.preview)) services().refuse(Services::Refusal::Close);
  const std::string field = channel_.previewKeyField.empty() ? std::string(channel_.name) + "ID"
                                                            : std::string(channel_.previewKeyField);
  const std::string key = services().requestValue(field);
  auto rs = db().query("SELECT " + std::string(channel_.folderColumn) + ", Verific, Fname FROM " +
                           std::string(channel_.itemTable) + " WHERE " + std::string(channel_.keyColumn) + " = ?",
                       {Variant(key)});
  if (rs->eof()) {
    write("<script>alert('参数传递错误!');window.close();</script>");
    return;
  }
  if (rs->field(1).text() != "1") {
    write("<script>alert('对不起该" + std::string(channel_.itemWord) + "还没有审核,所以不能浏览!');window.close();</script>");
    return;
  }
  std::string reason;
  if (!publishItem(*this, channel_, key, reason)) {
    write("<script>alert('" + text::jsEncode("预览失败:" + reason) + "');window.close();</script>");
    return;
  }
  auto folder = db().query("SELECT FolderDomain, Folder FROM QW_Class WHERE ID = ?", {rs->field(0)});
  // A missing folder row leaves both texts empty, which leads to the site address branch.
  const std::string domain = folder->eof() ? "" : trimmedText(folder->field(0));
  const std::string dir = folder->eof() ? "" : trimmedText(folder->field(1));
  const std::string fname = rs->field(2).text();
  std::string address;
  if (!domain.empty()) {
    const size_t slash = dir.find('/');
    // Folder is cut up to and including its first slash: "news/2024/" with Fname "a.htm" gives the
    // domain, then "2024/a.htm". A Folder without a slash adds nothing.
    address = domain + (slash == std::string::npos ? "" : dir.substr(slash + 1)) + fname;
  } else {
    address = channelDirectory(services().siteAddress(), services().config(channel_.dirField)) + dir + fname;
  }
  response().Redirect(address);
}

}  // namespace qw::cms
