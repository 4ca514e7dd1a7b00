/*
 * Turns late-bound calls into disk work through a file-system object made on demand. Site paths
 * become disk paths in mapSite, while paths that are already on disk go through confined; both
 * raise on a path outside the site. Members that report by result run their steps inside
 * ignoreErrors, so a raise in there becomes False or an empty string. CheckDir and MakeNewsDir
 * have no such wrapper, and BackUpData chains them in a fixed order. No state is kept between
 * calls beyond the reference to Common.
 */
#include "common/services/FileHelpers.h"

#include <algorithm>

#include "common/services/Rights.h"
#include "common/services/SiteConfig.h"
#include "host/db/Connection.h"
#include "host/db/ConnectionString.h"
#include "host/db/Recordset.h"
#include "host/fs/Confine.h"
#include "host/page/Server.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

// The configuration fields that name the system's own folders below the
// installation folder.
constexpr const char* kTopFolderFields[] = {"AdminDir",     "TemplateDir", "UpFilesDir", "BeyondPicDir",
                                            "JSDir",        "CommonDir",   "ArticleDir", "PicDir",
                                            "DownDir",      "SpecialDir"};

// Changes the string in place, so that the code after it has one separator to look for.
void slashes(std::string& s) { std::replace(s.begin(), s.end(), '\\', '/'); }

bool hasWildcard(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

// Raises and does not return. Inside an ignoreErrors block the refusal shows up as a failed step;
// elsewhere it reaches the caller as an error.
[[noreturn]] void refusePath(std::string_view member) {
  raise(err::PermissionDenied, "The path must stay inside the site", std::string(member));
}

}  // namespace

Variant FileHelpers::fso() { return Variant(c_.server().CreateObject(c_.config("FsoObjName").text())); }

std::string FileHelpers::mapSite(std::string_view sitePath) { return c_.server().MapPath(sitePath); }

// An empty path is refused before the inside test, so a missing argument cannot pass as a folder.
std::string FileHelpers::confined(const std::string& diskPath) {
  if (diskPath.empty() || !qw::fs::pathInside(c_.server().siteRoot(), diskPath)) refusePath("Common");
  return diskPath;
}

// The site root goes in first, so an empty result can mean one thing: InstallDir was empty.
// guarded relies on that signal.
std::vector<std::string> FileHelpers::guardedFolders() {
  std::vector<std::string> out{c_.server().siteRoot().string()};
  std::string install = c_.config("InstallDir").text();
  // No installation folder means the configuration could not be read:
  // nothing can be told apart safely.
  if (install.empty()) return {};
  slashes(install);
  // The closing slash lets folder names be appended directly: "/sub" becomes "/sub/", and with
  // "Topics/" that gives "/sub/Topics/".
  if (install.back() != '/') install += '/';
  // The error guard sits around a single mapping, so one name that cannot be mapped does not stop
  // the others from being added.
  auto add = [&](const std::string& dir) {
    ignoreErrors([&] { out.push_back(mapSite(install + dir)); });
  };
  add("");
  for (const char* field : kTopFolderFields) add(c_.config(field).text());
  ignoreErrors([&] {
    auto db = SiteConfig::openSiteDb(c_);
    for (auto rs = db->query("SELECT UpFilesDir FROM QW_Channel ORDER BY ChannelID"); !rs->eof();
         rs->moveNext())
      add(rs->field(0).text());
  });
  return out;
}

// The argument order of pathInside matters: `disk` is the container and the guarded folder is what
// may lie in it. With "/UpFiles/Article" guarded, deleting "/UpFiles" is refused, while
// "/Article/news" passes because "/Article" does not lie inside it. A folder counts as inside
// itself.
bool FileHelpers::guarded(const std::string& disk) {
  std::vector<std::string> folders = guardedFolders();
  if (folders.empty()) return true;
  // A folder that holds a guarded one would take it along.
  return std::any_of(folders.begin(), folders.end(),
                     [&](const std::string& g) { return qw::fs::pathInside(disk, g); });
}

bool FileHelpers::backupSourceAllowed(const std::string& dbPath) {
  if (dbPath.empty() || hasWildcard(dbPath)) return false;
  if (qw::fs::pathInside(c_.server().siteRoot(), dbPath)) return true;
  // Stays false when the connection string cannot be parsed or a path cannot be resolved. Both
  // sides are resolved first, so two spellings of one file compare equal.
  bool same = false;
  ignoreErrors([&] {
    auto cs = db::ConnectionString::parse(c_.application().get("ConnStr").text());
    if (cs.engine() != db::Engine::SQLite || cs.sqlitePath().empty()) return;
    same = qw::fs::resolvedPath(cs.sqlitePath()) == qw::fs::resolvedPath(dbPath);
  });
  return same;
}

// Brings the path to the form "/a/b/" and writes it back into the caller's argument before
// touching the disk: "a\b" comes back as "/a/b/" even if creating it then fails.
Variant FileHelpers::CreateListFolder(Args a) {
  std::string folder = a[0].text();
  if (folder.empty()) return Variant(false);
  slashes(folder);
  if (folder.back() != '/') folder += '/';
  if (folder.front() != '/') folder.insert(0, "/");
  a[0] = Variant(folder);

  bool ok = true;
  Variant fs;
  ok &= ignoreErrors([&] { fs = fso(); });
  if (fs.isEmpty()) return Variant(false);
  bool exists = false;
  ok &= ignoreErrors([&] { exists = call(fs, "FolderExists", mapSite(folder)).boolean(); });
  if (!exists) {
    // Each level in turn: /, /a/, /a/b/ ...
    std::string partial = "/";
    // For "/a/b/": start 1 finds the slash at 2 and makes "/a/", start 3 finds the one at 4 and
    // makes "/a/b/", then start 5 equals the size and ends the loop. The closing slash added above
    // is what makes find succeed; without it slash + 1 would wrap to 0 and the loop would not end.
    for (size_t start = 1; start < folder.size();) {
      size_t slash = folder.find('/', start);
      partial += folder.substr(start, slash - start + 1);
      start = slash + 1;
      // A level that fails does not stop the loop, but ok stays false for the final result.
      ok &= ignoreErrors([&] {
        std::string disk = mapSite(partial);
        if (!call(fs, "FolderExists", disk).boolean()) call(fs, "CreateFolder", disk);
      });
    }
  }
  return Variant(ok);
}

Variant FileHelpers::DeleteFolder(Args a) {
  std::string folder = a[0].text();
  if (folder.find('\\') != std::string::npos) {
    slashes(folder);
    a[0] = Variant(folder);
  }
  if (folder.empty() || hasWildcard(folder)) return Variant(false);
  bool ok = ignoreErrors([&] {
    Variant fs = fso();
    std::string disk = mapSite(folder);
    // Runs before the existence test, so a guarded path gives False even when no such folder is on
    // disk.
    if (guarded(disk)) refusePath("Common.DeleteFolder");
    // The last argument, false, means no force: read-only content makes the deletion fail. A
    // missing folder is skipped and counts as success.
    if (call(fs, "FolderExists", disk).boolean()) call(fs, "DeleteFolder", disk, false);
  });
  return Variant(ok);
}

Variant FileHelpers::DeleteFile(Args a) {
  std::string file = a[0].text();
  if (file.empty() || hasWildcard(file)) return Variant(false);
  bool ok = ignoreErrors([&] {
    Variant fs = fso();
    std::string disk = mapSite(file);
    // Unlike DeleteFolder this passes true, so a read-only file is deleted too. A missing file
    // still gives True.
    if (call(fs, "FileExists", disk).boolean()) call(fs, "DeleteFile", disk, true);
  });
  return Variant(ok);
}

Variant FileHelpers::CheckFileShowOrNot(Args a) {
  std::string ext = a[1].text();
  return Variant(!ext.empty() && a[0].text().find(ext) != std::string::npos);
}

// Takes the source as a disk path, the folder relative to the current page, and a bare file name.
// The source is settled before any folder is made, so a refused source leaves the disk untouched.
Variant FileHelpers::BackUpData(Args a) {
  std::string dbPath = a[0].text();
  bool found = false;
  Variant fs;
  ignoreErrors([&] {
    fs = fso();
    found = backupSourceAllowed(dbPath) && call(fs, "FileExists", dbPath).boolean();
  });
  if (!found) {
    c_.write("找不到您所需要备份的文件。");
    return {};
  }
  std::string target;
  bool copied = ignoreErrors([&] {
    // The backup is one plain file name in the backup folder.
    std::string name = a[2].text();
    if (name.empty() || name.find_first_of("/\\*?") != std::string::npos || name == "..")
      refusePath("Common.BackUpData");
    // CheckDir hands the folder back as its disk path, which the steps
    // below then use.
    Variant* folder[] = {&a[1]};
    // CheckDir must run first: it raises for a folder outside the site, and it rewrites a[1] to
    // the disk path that MakeNewsDir expects.
    if (!CheckDir(Args(folder)).boolean()) MakeNewsDir(Args(folder));
    target = confined(a[1].text() + "/" + name);
    call(fs, "CopyFile", dbPath, target, true);
  });
  if (copied)
    c_.write("<table height='490'><tr><td>备份数据库成功，您备份的数据库路径为" + text::htmlEncode(target) +
             "</td></tr></table>");
  else
    c_.write("<table height='490'><tr><td>备份数据库失败，请检查备份文件夹和文件名。</td></tr></table>");
  return {};
}

// Joins the folder to that of the running page: "bak" on a page in admin becomes the disk path of
// admin plus "/bak". The argument is rewritten before the check, so it changes even when the call
// raises.
Variant FileHelpers::CheckDir(Args a) {
  std::string path = mapSite(".") + "/" + a[0].text();
  a[0] = Variant(path);
  confined(path);
  return call(fso(), "FolderExists", path);
}

Variant FileHelpers::CheckFile(Args a) {
  bool exists = false;
  ignoreErrors([&] { exists = call(fso(), "FileExists", mapSite(a[0].text())).boolean(); });
  return Variant(exists);
}

// Expects a disk path, such as the one CheckDir leaves behind, and does not map it. A folder that
// already exists raises.
Variant FileHelpers::MakeNewsDir(Args a) {
  std::string path = confined(a[0].text());
  call(fso(), "CreateFolder", path);
  return Variant(true);
}

Variant FileHelpers::WriteTOFile(Args a) {
  bool ok = ignoreErrors([&] {
    Variant stream = call(fso(), "CreateTextFile", mapSite(a[0].text()), true);
    call(stream, "Write", a[1].text());
    call(stream, "Close");
  });
  return Variant(ok);
}

Variant FileHelpers::ReadFromFile(Args a) {
  if (!CheckFile(a).boolean()) {
    std::string shown = a[0].text();
    // When the path cannot be mapped, the alert shows it as the caller gave it.
    ignoreErrors([&] { shown = mapSite(shown); });
    Rights(c_).alert("错误提示:\\n\\n[" + Rights::jsValue(Variant(shown)) + "]文件不存在", "");
    return Variant("");
  }
  Variant result("");
  ignoreErrors([&] {
    Variant stream = call(call(fso(), "GetFile", mapSite(a[0].text())), "OpenAsTextStream", 1);
    // ReadAll raises at the end of a stream, so an empty file skips it and keeps the empty string.
    if (!get(stream, "AtEndOfStream").boolean()) result = call(stream, "ReadAll");
    call(stream, "Close");
  });
  return result;
}

}  // namespace qw::common
