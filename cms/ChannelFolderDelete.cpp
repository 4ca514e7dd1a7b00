/*
 * Handles the chosen folders one at a time: read the row, test the right, check the path, collect
 * the sub-tree, delete its rows, then remove the directory. The parent of the last folder handled
 * is carried out of the loop to the closing script, which loads that parent's list and, when
 * ShowDetail is "1", the left frame too.
 */
#include "cms/ChannelFolderDelete.h"

#include <vector>

#include "cms/ItemPages.h"
#include "cms/KeyList.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/db/SqlText.h"
#include "host/page/Request.h"
#include "host/text/Escape.h"

namespace qw::cms {

void ChannelFolderDelete::render() {
  Services& s = services();
  const std::string page = s.requestValue("Page"), displayMode = s.requestValue("DisplayMode");
  auto u = [](const std::string& v) { return text::urlEncode(v); };
  const std::string main = channel_.pageName("Main");
  auto listOf = [&](const std::string& parent) {
    return main + "?DisplayMode=" + u(displayMode) + "&Page=" + u(page) + "&id=" + u(parent);
  };
  const std::string channelDir = channelDirectory(s.config("InstallDir"), s.config(channel_.dirField));

  std::string parent;
  for (const std::string& id : splitKeys(s.requestValue("FolderID"), false)) {
    auto rs = db().query("SELECT TN, TS, Folder FROM QW_Class WHERE ID = ? AND ChannelID = ?",
                         {Variant(id), Variant(channel_.number)});
    if (rs->eof()) continue;
    const std::string tn = rs->field(0).text(), ts = trimmedText(rs->field(1)), folder = rs->field(2).text();
    // The right depends on the level: a TN of "0" asks for the top-level right, anything else for
    // the sub-folder right.
    if (!s.allowed(channel_.number, tn == "0" ? channel_.rights.deleteTop : channel_.rights.deleteSub))
      s.refuseTo(listOf(tn));
    parent = tn;
    // The directory first: nothing goes when it is not below the channel's.
    if (ts.empty() || !folderBelowChannel(folder)) s.alertGo("Delete Folder Error!", main);
    std::string directory = channelDir + folder;
    directory.pop_back();

    std::vector<std::string> subtree;
    // Matches by prefix, so the folder itself is included. Wildcards in ts are escaped to match
    // literally, and the check above keeps out an empty ts, whose pattern "%" would match the
    // whole channel. The keys are collected first so that no row is deleted while the query is
    // still being read.
    for (auto sub = db().query("SELECT ID FROM QW_Class WHERE TS LIKE ? ESCAPE '\\' AND ChannelID = ?",
                               {Variant(db::likeEscaped(ts) + "%"), Variant(channel_.number)});
         !sub->eof(); sub->moveNext())
      subtree.push_back(sub->field(0).text());
    const std::string items = "DELETE FROM " + std::string(channel_.itemTable) + " WHERE " +
                              std::string(channel_.folderColumn) + " = ?";
    for (const std::string& f : subtree) {
      db().execute(items, {Variant(f)});
      if (channel_.deletesComments)
        db().execute("DELETE FROM QW_Comment WHERE ChannelID = ? AND ClassID = ?",
                     {Variant(channel_.number), Variant(f)});
      db().execute("DELETE FROM QW_Class WHERE ID = ?", {Variant(f)});
      if (channel_.deletesComments) db().execute("DELETE FROM QW_Special WHERE FolderID = ?", {Variant(f)});
    }
    // Comes last, so when this alert appears the folder's rows are already gone.
    if (!s.deleteFolder(directory)) s.alertGo("Delete Folder Error!", main);
  }
  std::string script = "<script>";
  if (s.config("ShowDetail") == "1")
    script += "parent.frames['LeftFrame'].LeftInfoFrame.location.href='" +
              text::jsUrlEncode(channel_.pageName("Left") + "?Type=" + (parent == "0" ? "-1" : "0") +
                                "&ID=" + u(parent)) +
              "';";
  write(script + "location.href='" + text::jsUrlEncode(listOf(parent)) + "'</script>");
}

}  // namespace qw::cms
