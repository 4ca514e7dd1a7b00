/*
 * Deletes the listed articles one key at a time and answers with a script that reloads the article
 * list. For each key the comments go first, then the page files found through the folder row, then
 * the article row, which supplies the names of those files. No transaction is opened here, so a
 * request that stops halfway keeps the work done for earlier keys. The folder of the last article
 * handled decides where the list reopens.
 */
#include "article/items/Article_Del.h"

#include "cms/Channel.h"
#include "cms/ItemPages.h"
#include "cms/KeyList.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Request.h"
#include "host/text/Escape.h"

namespace qw::article {

void Article_Del::render() {
  qw::Request& rq = request();
  auto u = [](const std::string& v) { return text::urlEncode(v); };
  const std::string displayMode = rq.QueryString("DisplayMode").text(), page = trimmedText(rq.item("Page"));
  if (!services().allowed(1, "QWA10014"))
    services().refuseTo("Article_Main.asp?DisplayMode=" + u(displayMode) + "&Page=" + u(page) + "&ID=");
  Services& s = services();
  const std::string channelDir = cms::channelDirectory(s.config("InstallDir"), s.config("ArticleDir"));
  std::string tid;
  for (const std::string& key : cms::splitKeys(trimmedText(rq.QueryString("NewsID")), false)) {
    // This runs before the row is looked up, so a key without an article still loses its channel 1
    // comments.
    db().execute("DELETE FROM QW_Comment WHERE ChannelID = 1 AND InfoID = ?", {Variant(key)});
    auto rs = db().query("SELECT ID, Tid, Fname, ArticleContent FROM QW_Article WHERE NewsID = ?", {Variant(key)});
    // The lines below read the row without another test, so they depend on alertBack() ending the
    // request.
    if (rs->eof()) s.alertBack("参数传递出错!");
    // Each key overwrites tid, so after articles from several folders the list opens at the folder
    // of the last one.
    tid = trimmedText(rs->field(1));
    auto folder = db().query("SELECT Folder FROM QW_Class WHERE ID = ?", {Variant(tid)});
    // Pages are removed only where a folder says they are: a missing
    // folder row, or one whose Folder leaves the channel directory, names
    // no directory of this article.
    if (!folder->eof() && cms::folderBelowChannel(folder->field(0).text()))
      for (const std::string& file :
           cms::itemPageFiles(channelDir + folder->field(0).text(), rs->field(2).text(), rs->field(3).text()))
        s.deleteFile(file);
    // The row goes last because the file names are worked out from its Fname and ArticleContent.
    db().execute("DELETE FROM QW_Article WHERE ID = ?", {rs->field(0)});
  }
  const std::string keyWord = rq.QueryString("KeyWord").text();
  std::string script;
  // A deletion made from search results returns to the same search; the left panel is refreshed
  // only on the other path, and only when ShowDetail is 1.
  if (!keyWord.empty())
    script = "location.href='Article_Main.asp?KeyWord=" + u(keyWord) + "&SearchType=" +
             u(rq.QueryString("SearchType").text()) + "&StartDate=" + u(rq.QueryString("StartDate").text()) +
             "&EndDate=" + u(rq.QueryString("EndDate").text()) + "&ID=" + u(tid) + "&DisplayMode=" + u(displayMode) +
             "&Page=" + u(page) + "';";
  else {
    script = "location.href='Article_Main.asp?ID=" + u(tid) + "&DisplayMode=" + u(displayMode) + "&Page=" + u(page) + "';";
    if (s.config("ShowDetail") == "1")
      script += "parent.frames['LeftFrame'].LeftInfoFrame.location.href='Article_Left.asp?Type=0&ID=" + u(tid) + "';";
  }
  write("<script>" + script + "</script>");
}

}  // namespace qw::article
