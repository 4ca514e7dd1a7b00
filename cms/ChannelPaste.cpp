/*
 * Moves or copies folders and items of one channel into a destination folder. render() reads and
 * tests the whole request, then hands it to cut() or copy(). A cut rewrites the place of existing
 * rows, walking down from each moved folder; a copy inserts new rows, recursing from copyFolder()
 * into sub-folders and calling copyItems() for the contents. Both keep four columns of QW_Class in
 * step: TN is the parent's ID, TS the comma-ended path of IDs, TJ the depth and Folder the
 * directory path. Failed copy steps gather in failures_, which render() shows at the end.
 */
#include "cms/ChannelPaste.h"

#include <set>

#include "cms/CopyName.h"
#include "cms/KeyList.h"
#include "host/core/Error.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::cms {

namespace {

constexpr const char* kBadRequest = "参数传递出错!";

// Gives the depth that belongs to a TS path: "12,15," has two non-empty parts and gives 2.
long idCount(std::string_view ts) {
  long n = 0;
  for (const std::string& part : splitKeys(ts, false))
    if (!part.empty()) ++n;
  return n;
}

}  // namespace

// Expects a path that ends in "/", since the last character is dropped unseen. "x/" gives "x", and
// an empty path gives an empty name.
std::string directoryName(std::string_view folder) {
  if (!folder.empty()) folder.remove_suffix(1);
  size_t slash = folder.rfind('/');
  return std::string(slash == std::string_view::npos ? folder : folder.substr(slash + 1));
}

// Ends the request; callers go on without a return after it, so it must not come back.
void ChannelPaste::fail(std::string_view message) { services().alertBack(message); }

// Leaves out untouched when it returns false. The struct holds folder before tj while the query
// selects TJ before Folder, hence field 5 ahead of field 4.
bool ChannelPaste::readFolder(const std::string& id, Folder& out) {
  auto rs = db().query("SELECT ID, FolderName, TN, TS, TJ, Folder FROM QW_Class WHERE ID = ? AND ChannelID = ?",
                       {Variant(id), Variant(channel_.number)});
  if (rs->eof()) return false;
  out = {rs->field(0).text(), rs->field(1).text(), rs->field(2).text(),
         trimmedText(rs->field(3)), rs->field(5).text(), rs->field(4).lng()};
  return true;
}

void ChannelPaste::render() {
  if (!services().allowed(channel_.number, channel_.rights.paste)) services().refuse(Services::Refusal::Back);
  Services& s = services();
  std::string type = s.requestValue("PasteTypeID");
  std::string destId = s.requestValue("DestFolderID");
  const std::string sourceId = s.requestValue("SourceFolderID");
  std::string folderList = s.requestValue("FolderID");
  std::string contentList = s.requestValue("ContentID");
  const std::string displayMode = s.requestValue("DisplayMode"), page = s.requestValue("Page");
  // From here "0" and an empty value mean the same: not given. A missing type or destination is
  // refused, while a missing folder or content list just leaves that part out.
  if (type.empty()) type = "0";
  if (destId.empty()) destId = "0";
  if (folderList.empty()) folderList = "0";
  if (contentList.empty()) contentList = "0";
  if (type == "0" || destId == "0") fail(kBadRequest);
  // "1" is a cut and "2" a copy.
  if (type != "1" && type != "2") fail("非法操作!");
  const bool copying = type == "2";

  // Everything is checked before the first change.
  Folder dest;
  if (!readFolder(destId, dest)) fail(kBadRequest);
  std::vector<Folder> chosen;
  if (folderList != "0")
    for (const std::string& id : splitKeys(folderList, false)) {
      Folder f;
      if (!readFolder(id, f)) fail(kBadRequest);
      chosen.push_back(f);
    }
  std::vector<std::string> keys;
  if (contentList != "0") keys = splitKeys(contentList, false);
  check(dest, chosen, copying);

  if (copying)
    copy(dest, chosen, keys);
  else
    cut(sourceId, dest, chosen, keys);

  const std::string back = channel_.pageName("main") + "?ID=" + text::urlEncode(destId) +
                           "&DisplayMode=" + text::urlEncode(displayMode) + "&Page=" + text::urlEncode(page);
  // Only the copy path adds to failures_, so a cut goes straight to the redirect below.
  if (!failures_.empty()) {
    std::string message = "以下项目复制失败:";
    for (const std::string& f : failures_) message += "\n" + f;
    s.alertGo(message, back);
  }
  write("<script>location.href='" + text::jsUrlEncode(back) + "';</script>");
}

void ChannelPaste::check(const Folder& dest, const std::vector<Folder>& chosen, bool copying) {
  const std::string op = copying ? "复制" : "剪切";
  for (const Folder& f : chosen) {
    // TS holds the IDs from the top down to the folder itself, so a destination whose path
    // contains the source's path is that folder or lies below it. For source "3,7," the
    // destination "3,7," has the same depth and is the folder itself, while "3,7,9," is deeper and
    // is a sub-folder.
    if (dest.ts.find(f.ts) != std::string::npos) {
      if (dest.tj == f.tj) fail("无法" + op + ":目标目录和源目录相同!");
      fail("无法" + op + ":目标目录是源目录的子目录!");
    }
    // A copy needs no test for taken names, because copyFolder() picks free ones.
    if (copying) continue;
    // A moved folder keeps its name and its directory: neither may be
    // taken in the destination already.
    auto same = db().query(
        "SELECT COUNT(*) FROM QW_Class WHERE TN = ? AND ChannelID = ? AND ID <> ? AND (FolderName = ? OR Folder = ?)",
        {Variant(dest.id), Variant(channel_.number), Variant(f.id), Variant(f.name),
         Variant(dest.folder + directoryName(f.folder) + "/")});
    // The count has no DelTF condition, so a folder marked as deleted also blocks the move. The
    // moved folder's own row is left out by its ID.
    if (same->field(0).lng() > 0) fail("操作失败,存在相同目录名称!");
  }
}

void ChannelPaste::cut(const std::string& source, const Folder& dest, const std::vector<Folder>& chosen,
                       const std::vector<std::string>& keys) {
  // Pasting back into the folder the cut came from changes nothing; render() then just shows the
  // list again.
  if (dest.id == source) return;
  // Each call runs its own transaction, so an error in a later folder leaves the earlier ones
  // moved.
  for (const Folder& f : chosen) moveSubtree(f, dest);
  if (keys.empty()) return;
  // The destination is bound first because its "?" stands in SET, ahead of the key list.
  std::vector<Variant> params{Variant(dest.id)};
  for (const std::string& k : keys) params.emplace_back(k);
  db().execute(std::string("UPDATE ") + std::string(channel_.itemTable) + " SET " +
                   std::string(channel_.folderColumn) + " = ? WHERE " + std::string(channel_.keyColumn) + " IN (" +
                   placeholders(keys.size()) + ")",
               params);
}

void ChannelPaste::moveSubtree(const Folder& moved, const Folder& dest) {
  db::Connection& c = db();
  c.beginTrans();
  try {
    // Each folder's new place comes from its new parent's: depth first,
    // every folder below, live or not; a folder met twice is not walked again.
    std::set<std::string> seen;
    struct Step {
      std::string id, ts, folder;
    };
    // With destination path "3," and directory "/a/", moving folder 7 from "/b/x/" gives TS "3,7,"
    // and Folder "/a/x/".
    const std::string ts = dest.ts + moved.id + ",";
    const std::string dir = dest.folder + directoryName(moved.folder) + "/";
    // Only the moved folder gets a new TN; those below it keep their parent and change just path,
    // directory and depth.
    c.execute("UPDATE QW_Class SET TS = ?, Folder = ?, TN = ?, TJ = ? WHERE ID = ?",
              {Variant(ts), Variant(dir), Variant(dest.id), Variant(dest.tj + 1), Variant(moved.id)});
    std::vector<Step> todo{{moved.id, ts, dir}};
    seen.insert(moved.id);
    while (!todo.empty()) {
      // Taken as a copy, since pop_back destroys the element and the pushes below may reallocate
      // the vector.
      Step parent = todo.back();
      todo.pop_back();
      // The children are collected first, so the updates start only after the query over the same
      // table has been read to its end.
      std::vector<Step> children;
      for (auto rs = c.query("SELECT ID, Folder FROM QW_Class WHERE TN = ? ORDER BY TJ", {Variant(parent.id)});
           !rs->eof(); rs->moveNext()) {
        std::string id = rs->field(0).text();
        // Without this test, rows whose TN values form a ring would keep the walk going for ever.
        if (!seen.insert(id).second) continue;
        children.push_back({id, parent.ts + id + ",", parent.folder + directoryName(rs->field(1).text()) + "/"});
      }
      for (const Step& child : children) {
        // TJ is counted afresh from the new path rather than shifted from the stored value, so it
        // agrees with TS even where the old depth did not.
        c.execute("UPDATE QW_Class SET TS = ?, Folder = ?, TJ = ? WHERE ID = ?",
                  {Variant(child.ts), Variant(child.folder), Variant(idCount(child.ts)), Variant(child.id)});
        todo.push_back(child);
      }
    }
    c.commitTrans();
  } catch (...) {
    // A failing rollback is swallowed so that the first error is the one passed on.
    ignoreErrors([&] { c.rollbackTrans(); });
    throw;
  }
}

void ChannelPaste::copy(const Folder& dest, const std::vector<Folder>& chosen, const std::vector<std::string>& keys) {
  for (const Folder& f : chosen) {
    Folder now;
    // Ends the whole request, unlike a failed insert, which is only listed; folders copied before
    // this one stay.
    if (!readFolder(f.id, now)) fail(kBadRequest);  // removed since the check
    copyFolder(now, dest, true);
  }
  for (const std::string& key : keys) {
    auto rs = db().query(std::string("SELECT ") + std::string(channel_.folderColumn) + " FROM " +
                             std::string(channel_.itemTable) + " WHERE " + std::string(channel_.keyColumn) +
                             " = ? AND DelTF = 0",
                         {Variant(key)});
    // An item that is gone or marked as deleted is passed over without an entry in failures_.
    if (rs->eof()) continue;
    copyItems(key, rs->field(0).text(), dest.id, true);
  }
}

// Copies one folder row, then its live items, then its live sub-folders by recursion. Only the top
// call has rename set: a sub-folder goes into a folder just created, so its name is kept.
void ChannelPaste::copyFolder(const Folder& source, const Folder& parent, bool rename) {
  Folder made;
  made.name = rename ? newFolderName(parent.id, source.name) : source.name;
  // ID, directory and insert share one guard, so an error in any of them counts as this folder
  // failing and the paste goes on with the next.
  bool inserted = ignoreErrors([&] {
    made.id = services().newClassId();
    made.folder = parent.folder + freeDirectory(parent, directoryName(source.folder)) + "/";
    made.ts = parent.ts + made.id + ",";
    made.tj = parent.tj + 1;
    made.tn = parent.id;
    // The first six columns are bound in the order of the column list and the rest come from the
    // source row, whose ID is the last parameter. A column added to the list needs its match at
    // the same position in the SELECT.
    db().execute(
        "INSERT INTO QW_Class (ID, FolderName, TS, TN, TJ, Folder, Creater, CreateDate, FolderTemplateID, TopFlag, "
        "FolderFsoIndex, ArticleTemplateID, ArticleFnameType, ArticleFsoType, FolderDomain, FolderOrder, ChannelID, "
        "DelTF, OrderID) SELECT ?, ?, ?, ?, ?, ?, Creater, CreateDate, FolderTemplateID, TopFlag, FolderFsoIndex, "
        "ArticleTemplateID, ArticleFnameType, ArticleFsoType, FolderDomain, FolderOrder, ChannelID, DelTF, OrderID "
        "FROM QW_Class WHERE ID = ?",
        {Variant(made.id), Variant(made.name), Variant(made.ts), Variant(made.tn), Variant(made.tj),
         Variant(made.folder), Variant(source.id)});
  });
  if (!inserted) {
    // Nothing goes below a folder that has no row.
    failures_.push_back(std::string(channel_.folderWord) + " " + source.name);
    return;
  }
  copyItems("", source.id, made.id, rename);
  // Read in full before recursing, because each recursive call inserts into the table being read.
  std::vector<Folder> children;
  for (auto rs = db().query("SELECT ID, FolderName, TN, TS, TJ, Folder FROM QW_Class WHERE TN = ? AND DelTF = 0 "
                            "ORDER BY TJ",
                            {Variant(source.id)});
       !rs->eof(); rs->moveNext())
    children.push_back({rs->field(0).text(), rs->field(1).text(), rs->field(2).text(), trimmedText(rs->field(3)),
                        rs->field(5).text(), rs->field(4).lng()});
  // Skips the new folder and a child whose ID is on the new folder's path; following either would
  // make the recursion copy its own output.
  for (const Folder& child : children)
    if (child.id != made.id && made.ts.find(child.id + ",") == std::string::npos) copyFolder(child, made, false);
}

void ChannelPaste::copyItems(const std::string& key, const std::string& sourceFolder, const std::string& destFolder,
                             bool rename) {
  const std::string table(channel_.itemTable), keyColumn(channel_.keyColumn), folderColumn(channel_.folderColumn);
  struct Source {
    std::string id, title, fname;
  };
  // The list is complete before the first insert, so the loop does not meet the copies it makes.
  std::vector<Source> sources;
  auto rs = key.empty()
                ? db().query("SELECT ID, Title, Fname FROM " + table + " WHERE " + folderColumn +
                                 " = ? AND DelTF = 0 ORDER BY ID",
                             {Variant(sourceFolder)})
                : db().query("SELECT ID, Title, Fname FROM " + table + " WHERE " + keyColumn + " = ? AND DelTF = 0",
                             {Variant(key)});
  for (; !rs->eof(); rs->moveNext()) sources.push_back({rs->field(0).text(), rs->field(1).text(), rs->field(2).text()});
  for (const Source& src : sources) {
    bool done = ignoreErrors([&] {
      // Each copy is stored before the next title is worked out, so the
      // rename sees the copies of this call.
      const std::string title = rename ? newTitle(destFolder, src.title) : src.title;
      const std::string fname = trimmedText(Variant(src.fname));
      // The copy keeps the source's extension under a new random name: "12.shtml" gives ".shtml",
      // and a name without a dot gives ".html".
      const size_t dot = fname.rfind('.');
      const std::string ext = dot == std::string::npos ? ".html" : trimmedText(Variant(fname.substr(dot)));
      // A copy gets its own key and file name and starts with DelTF 0 and OrderID 1; copyColumns
      // appears on both sides, so the remaining values line up.
      db().execute("INSERT INTO " + table + " (" + keyColumn + ", Title, " + folderColumn + ", Fname, DelTF, OrderID, " +
                       std::string(channel_.copyColumns) + ") SELECT ?, ?, ?, ?, 0, 1, " +
                       std::string(channel_.copyColumns) + " FROM " + table + " WHERE ID = ?",
                   {Variant(services().infoId(channel_.number)), Variant(title), Variant(destFolder),
                    Variant(services().randomDigits(15) + ext), Variant(src.id)});
    });
    if (!done) failures_.push_back(std::string(channel_.itemWord) + " " + src.title);
  }
}

std::string ChannelPaste::newTitle(const std::string& destFolder, const std::string& title) {
  const std::string table(channel_.itemTable), folderColumn(channel_.folderColumn);
  auto same = db().query("SELECT COUNT(*) FROM " + table + " WHERE " + folderColumn + " = ? AND DelTF = 0 AND Title = ?",
                         {Variant(destFolder), Variant(title)});
  // A title that is free in the folder is kept as it is, even when numbered or marked copies of it
  // exist.
  if (same->field(0).lng() == 0) return title;
  std::vector<std::string> candidates;
  // The LIKE query only narrows the titles down to possible copies; copyName() works out the new
  // one from them.
  for (auto rs = db().query("SELECT Title FROM " + table + " WHERE " + folderColumn +
                                " = ? AND DelTF = 0 AND Title LIKE ? ESCAPE '\\'",
                            {Variant(destFolder), Variant(copyNamePattern(title))});
       !rs->eof(); rs->moveNext())
    candidates.push_back(rs->field(0).text());
  return copyName(title, candidates);
}

// Works as newTitle() does, over the live sub-folders of the destination. Unlike the test in
// check(), a folder marked as deleted does not hold its name here.
std::string ChannelPaste::newFolderName(const std::string& destFolder, const std::string& name) {
  auto same = db().query("SELECT COUNT(*) FROM QW_Class WHERE TN = ? AND DelTF = 0 AND FolderName = ?",
                         {Variant(destFolder), Variant(name)});
  if (same->field(0).lng() == 0) return name;
  std::vector<std::string> candidates;
  for (auto rs = db().query("SELECT FolderName FROM QW_Class WHERE TN = ? AND DelTF = 0 AND FolderName LIKE ? "
                            "ESCAPE '\\'",
                            {Variant(destFolder), Variant(copyNamePattern(name))});
       !rs->eof(); rs->moveNext())
    candidates.push_back(rs->field(0).text());
  return copyName(name, candidates);
}

std::string ChannelPaste::freeDirectory(const Folder& dest, const std::string& name) {
  // The callback answers true when a candidate is taken. It compares the whole path below the
  // destination and counts deleted folders too, so a copy does not share a directory with one of
  // them.
  return freeDirectoryName(name, [&](const std::string& candidate) {
    return db().query("SELECT COUNT(*) FROM QW_Class WHERE TN = ? AND Folder = ?",
                      {Variant(dest.id), Variant(dest.folder + candidate + "/")})
               ->field(0)
               .lng() > 0;
  });
}

}  // namespace qw::cms
