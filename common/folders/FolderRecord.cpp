/*
 * Reads one QW_Class row into plain text and number fields, and cleans text before it is stored.
 * The row is copied whole and its recordset closed, so a FolderRecord can be used without the
 * database. englishName then works on the copied folder and tj alone.
 */
#include "common/folders/FolderRecord.h"

#include <memory>

#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"

namespace qw::common {

namespace {

long numberOf(const Variant& v) {
  long n = 0;
  // Null, empty and unconvertible values all read as 0, so one bad column does not stop the row
  // from loading.
  ignoreErrors([&] { n = v.isNull() || v.isEmpty() ? 0 : v.lng(); });
  return n;
}

}  // namespace

std::string FolderRecord::englishName() const {
  long part = 0;
  size_t start = 0;
  // "<=" lets an empty last part count: "a/" has two parts, the second empty. After the last part,
  // start passes the size and the loop ends.
  while (start <= folder.size()) {
    size_t slash = folder.find('/', start);
    if (slash == std::string::npos) slash = folder.size();
    // Parts count from 1: folder "news/local/city" with tj 2 gives "local", and tj 0 or 4 gives
    // "". A leading "/" makes an empty first part.
    if (++part == tj) return folder.substr(start, slash - start);
    start = slash + 1;
  }
  return {};
}

std::optional<FolderRecord> FolderRecord::find(db::Connection& db, const std::string& id, long channel) {
  auto rs = db.query("SELECT * FROM QW_Class WHERE ID = ? AND ChannelID = ?", {Variant(id), Variant(channel)});
  if (rs->eof()) return std::nullopt;
  FolderRecord r;
  r.id = trimmedText(rs->field("ID"));
  r.folderName = rs->field("FolderName").text();
  r.folder = trimmedText(rs->field("Folder"));
  r.tn = trimmedText(rs->field("TN"));
  // An empty parent reads as "0", which isTop tests for, so such a row counts as a top folder.
  if (r.tn.empty()) r.tn.assign(1, '0');  // assign, not "0": sidesteps a false -Wrestrict in GCC 12
  r.ts = trimmedText(rs->field("TS"));
  r.folderDomain = trimmedText(rs->field("FolderDomain"));
  r.folderFsoIndex = rs->field("FolderFsoIndex").text();
  r.articleFnameType = rs->field("ArticleFnameType").text();
  r.tj = numberOf(rs->field("TJ"));
  r.folderTemplateID = numberOf(rs->field("FolderTemplateID"));
  r.articleTemplateID = numberOf(rs->field("ArticleTemplateID"));
  r.articleFsoType = numberOf(rs->field("ArticleFsoType"));
  r.topFlag = numberOf(rs->field("TopFlag"));
  r.folderOrder = numberOf(rs->field("FolderOrder"));
  rs->close();
  return r;
}

std::string FolderRecord::withoutQuotes(std::string_view text) {
  std::string out;
  for (char ch : text)
    if (ch != '\'' && ch != '"') out += ch;
  return out;
}

std::string FolderRecord::cleanText(std::string_view text) { return trimmedText(Variant(withoutQuotes(text))); }

}  // namespace qw::common
