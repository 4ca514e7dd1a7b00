/*
 * Deletes the items named in the query string and answers with a script that sends the browser
 * back to a list. For each key the comments go first, then the generated files, then the item row,
 * because the row holds the names from which the files are found. The folder of the last item
 * handled is carried out of the loop and becomes the list to show.
 */
#include "cms/ChannelItemDelete.h"

#include "cms/ItemPages.h"
#include "cms/KeyList.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Request.h"
#include "host/text/Escape.h"

namespace qw::cms {

void ChannelItemDelete::render() {
  qw::Request& rq = request();
  Services& s = services();
  auto u = [](const std::string& v) { return text::urlEncode(v); };
  const std::string table(channel_.itemTable), key(channel_.keyColumn), folderColumn(channel_.folderColumn);
  const std::string main = channel_.pageName("Main");
  const std::string displayMode = rq.QueryString("DisplayMode").text(), page = trimmedText(rq.item("Page"));
  const std::vector<std::string> keys = splitKeys(trimmedText(rq.QueryString(key)), false);
  if (!s.allowed(channel_.number, channel_.rights.deleteItem)) {
    std::string folder;
    // Only the first key decides the folder shown after a refusal; without a row for it, folder
    // stays empty and the address carries an empty ID.
    if (channel_.deleteRefusalToFolder && !keys.empty())
      if (auto rs = db().query("SELECT " + folderColumn + " FROM " + table + " WHERE " + key + " = ?",
                               {Variant(keys.front())});
          !rs->eof())
        folder = trimmedText(rs->field(0));
    s.refuseTo(main + "?DisplayMode=" + u(displayMode) + "&Page=" + u(page) + "&ID=" + u(folder));
  }
  const std::string channelDir = channelDirectory(s.config("InstallDir"), s.config(channel_.dirField));
  // Overwritten for each key, so the last one wins; with no keys it stays empty.
  std::string tid;
  for (const std::string& k : keys) {
    // Comments are matched by the channel number and the key itself, so they need nothing from the
    // item row read below.
    if (channel_.deletesComments)
      db().execute("DELETE FROM QW_Comment WHERE ChannelID = ? AND InfoID = ?", {Variant(channel_.number), Variant(k)});
    auto rs = db().query("SELECT ID, " + folderColumn + ", Fname, " + std::string(channel_.pagesIn()) + " FROM " +
                             table + " WHERE " + key + " = ?",
                         {Variant(k)});
    if (rs->eof()) s.alertBack("参数传递出错!");
    tid = trimmedText(rs->field(1));
    auto folder = db().query("SELECT Folder FROM QW_Class WHERE ID = ? AND ChannelID = ?",
                             {Variant(tid), Variant(channel_.number)});
    // Without a folder row of this channel, or with a path outside its directory, the files are
    // left alone but the item row is still deleted.
    if (!folder->eof() && folderBelowChannel(folder->field(0).text()))
      for (const std::string& file : itemPageFiles(channelDir + folder->field(0).text(), rs->field(2).text(),
                                                   rs->field(3).text(), channel_.pageMark))
        s.deleteFile(file);
    // The row goes by its ID column, while the request's key was matched against the channel's key
    // column.
    db().execute("DELETE FROM " + table + " WHERE ID = ?", {rs->field(0)});
  }
  const std::string keyWord = rq.QueryString("KeyWord").text();
  std::string script;
  if (!keyWord.empty()) {
    script = "location.href='" + main + "?KeyWord=" + u(keyWord) + "&SearchType=" +
             u(rq.QueryString("SearchType").text()) + "&StartDate=" + u(rq.QueryString("StartDate").text()) +
             "&EndDate=" + u(rq.QueryString("EndDate").text()) + "&ID=" + u(tid) + "&DisplayMode=" + u(displayMode) +
             "&Page=" + u(page) + "';";
  } else {
    script = "location.href='" + main + "?ID=" + u(tid) + "&DisplayMode=" + u(displayMode) + "&Page=" + u(page) + "';";
    // With ShowDetail set to "1" the left frame is reloaded too, for the same folder; after a
    // search it is left as it is.
    if (s.config("ShowDetail") == "1")
      script += "parent.frames['LeftFrame'].LeftInfoFrame.location.href='" + channel_.pageName("Left") +
                "?Type=0&ID=" + u(tid) + "';";
  }
  write("<script>" + script + "</script>");
}

}  // namespace qw::cms
