/*
 * Deletes folder trees named in a request and answers with a script that moves the browser on. The
 * render step splits the ID list and, part by part, looks up the folder, gathers its subtree,
 * tests rights and deletes. Row deletion hands back the script file names it read, and file
 * deletion takes them only once the rows are committed, so a rolled-back subtree keeps its files.
 */
#include "template/templates/LabelFolderDel.h"

#include <algorithm>
#include <optional>

#include "cms/SnippetFile.h"
#include "cms/SnippetMembers.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::tmpl {

namespace {

using cms::LabelFolders;

// URL-encoding suits the value to the query string, and the script encoding on top keeps it inside
// the quoted literal of the redirect.
std::string urlInJs(const std::string& v) { return text::jsEncode(text::urlEncode(v)); }

bool holdsAnyFolderRight(Services& s) {
  for (int type = 0; type < 4; ++type)
    if (s.allowed(0, LabelFolders::right(type))) return true;
  return false;
}

}  // namespace

void LabelFolderDel::render() {
  if (!holdsAnyFolderRight(services())) services().refuse(Services::Refusal::Back);
  const std::string ids = request().item("ID").text();
  std::optional<LabelFolders::Folder> last;
  // Walks the list without trimming: "7,8" gives "7" from start 0, then "8" from start 2, where no
  // comma is left and the loop ends. An ID that an earlier part's subtree already removed is no
  // longer found.
  for (size_t start = 0;;) {
    const size_t comma = ids.find(',', start);
    const std::string id = ids.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (std::optional<LabelFolders::Folder> named = LabelFolders::find(db(), id)) {
      std::vector<LabelFolders::Folder> tree = LabelFolders::subtree(db(), named->id);
      if (std::ranges::none_of(tree, [&](const auto& f) { return f.id == named->id; }))
        tree.push_back(*named);  // its own chain lacks its ID: it goes all the same
      // A separate pass over the whole tree, so that a refusal at a deep folder comes before its
      // parents lose any row.
      for (const LabelFolders::Folder& f : tree)
        if (!services().allowed(0, LabelFolders::right(f.type))) services().refuse(Services::Refusal::Back);
      deleteFiles(deleteRows(tree));
      last = named;
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (!last) {
    write("<script>history.back();</script>");
    return;
  }
  // Uses the copy read before the deletion, since the row itself is gone by now.
  const std::string parent = urlInJs(trimmedText(Variant(last->parentId)));
  // Types 2 and 3 become JSType 0 and 1; types 0 and 1 are passed on unchanged as LabelType.
  if (last->type >= 2)
    write("<script>location.href='JS_Main.asp?JSType=" + std::to_string(last->type - 2) + "&Folderid=" + parent +
          "'</script>");
  else
    write("<script>location.href='Label_Main.asp?LabelType=" + std::to_string(last->type) + "&Folderid=" + parent +
          "'</script>");
}

std::vector<std::string> LabelFolderDel::deleteRows(const std::vector<LabelFolders::Folder>& folders) {
  std::vector<std::string> files;
  db::Connection& c = db();
  c.beginTrans();
  try {
    for (const LabelFolders::Folder& f : folders) {
      const Variant id(f.id);
      if (f.type >= 2) {
        // The IDs are collected first, so the recordset is closed before the article updates run
        // on the same connection.
        std::vector<std::string> snippets;
        auto rs = c.query("SELECT JSID, JSFileName FROM QW_JSFile WHERE FolderID = ?", {id});
        for (; !rs->eof(); rs->moveNext()) {
          snippets.push_back(rs->field("JSID").text());
          files.push_back(rs->field("JSFileName").text());
        }
        rs->close();
        for (const std::string& jsid : snippets) cms::dropSnippetFromArticles(c, jsid);
        c.execute("DELETE FROM QW_JSFile WHERE FolderID = ?", {id});
      } else {
        c.execute("DELETE FROM QW_Label WHERE FolderID = ?", {id});
      }
      c.execute("DELETE FROM QW_LabelFolder WHERE ID = ?", {id});
    }
    c.commitTrans();
  } catch (...) {
    // The transaction may already be over when the failure arrives, hence the test; rethrowing
    // keeps the caller from reaching the file deletion.
    if (c.inTransaction()) c.rollbackTrans();
    throw;
  }
  return files;
}

void LabelFolderDel::deleteFiles(const std::vector<std::string>& files) {
  if (files.empty()) return;
  // Read on first need and kept, so several named folders cost one lookup of the two settings.
  if (!snippetDirs_) snippetDirs_ = {services().config("InstallDir"), services().config("JSDir")};
  // An empty path marks a name that is not to be deleted, such as "../escape.js".
  for (const std::string& name : files)
    if (std::string path = cms::snippetFilePath(snippetDirs_->first, snippetDirs_->second, name); !path.empty())
      services().deleteFile(path);
}

}  // namespace qw::tmpl
