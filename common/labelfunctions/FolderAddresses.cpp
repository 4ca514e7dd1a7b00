/*
 * Builds folder and special-topic addresses from cached folder rows and turns a label's folder
 * argument into an SQL condition. Lookups by ID go through find, whose row feeds address;
 * folderPath and nameAndLink build on that result. Descendants and direct children come from
 * QW_Class queries instead, and scope puts the descendant IDs into an IN list. The Get members
 * unpack positional arguments and wrap the result in a Variant.
 */
#include "common/labelfunctions/FolderAddresses.h"

#include "common/generator/GenerationContext.h"
#include "common/labelfunctions/Formatting.h"
#include "common/labelfunctions/LabelValues.h"
#include "common/labelfunctions/RefreshFunction.h"
#include "common/services/SiteCache.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/db/SqlText.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

bool fullPath(const Variant& v) {
  // A Boolean is returned directly; anything else is converted, and a conversion that throws Error
  // counts as false instead of stopping the label.
  if (v.isBool()) return v.boolean();
  try {
    return v.boolean();
  } catch (const qw::Error&) {
    return false;  // only a true value adds the index file
  }
}

}  // namespace

std::shared_ptr<const FolderAddresses::Folder> FolderAddresses::find(const std::string& id) {
  auto rows = sitecache::folders(r_.context(), r_.db());
  const Folder* row = rows->find(id);
  // The aliasing constructor points at the row but owns the whole cached set, so the row stays
  // valid while the caller holds the result. The lookup has to come before rows is moved.
  return row ? std::shared_ptr<const Folder>(std::move(rows), row) : nullptr;
}

std::string FolderAddresses::address(const Folder& f, bool full) {
  std::string bound = trimmedText(Variant(f.domain)), out;
  if (!bound.empty() && f.parent == "0") {
    out = bound;
  } else if (!bound.empty()) {
    // Below a top folder bound to an address: the bound address stands for
    // the top folder's own segment.
    std::string folder = trimmedText(Variant(f.folder));
    // Only the first segment is dropped: with folder "news/sport/local/" the bound address is
    // followed by "sport/local/". No separator is added, so the bound address has to end in its
    // own slash.
    size_t slash = folder.find('/');
    out = bound + (slash == std::string::npos ? folder : folder.substr(slash + 1));
  } else {
    out = r_.channelDomain(f.channel.isNull() ? 0 : f.channel.lng()) + f.folder;
  }
  if (full) out += f.fsoIndex;
  return out;
}

std::string FolderAddresses::folderPath(const std::string& id, bool full) {
  auto f = find(id);
  return f ? address(*f, full) : std::string();
}

std::string FolderAddresses::nameAndLink(const std::string& id, std::string_view openTypeStr, std::string_view css) {
  auto f = find(id);
  if (!f) return "";
  // The index name is trimmed here, which address does not do when full is true, so the address is
  // taken without it.
  std::string href = address(*f, false) + trimmedText(Variant(f->fsoIndex));
  return "<a " + Formatting::css(css) + " href=\"" + text::addressEncode(href) + "\"" + std::string(openTypeStr) + ">" +
         text::htmlEncode(trimmedText(Variant(f->name))) + "</a>";
}

std::vector<std::string> FolderAddresses::subtree(const std::string& id) {
  std::vector<std::string> ids;
  // An empty ID would make the pattern "%,,%", so it returns before any query.
  if (id.empty()) return ids;
  // TS lists the IDs from the top down, each followed by ","; a whole
  // token of it is ",ID," once a comma is put in front.
  auto rs = r_.db().query("SELECT ID FROM QW_Class WHERE DelTF = 0 AND (',' || TS) LIKE ? ESCAPE '\\'",
                          {Variant("%," + db::likeEscaped(id) + ",%")});
  for (; !rs->eof(); rs->moveNext()) ids.push_back(trimmedText(rs->field(size_t{0})));
  return ids;
}

std::vector<std::string> FolderAddresses::children(const std::string& id) {
  std::vector<std::string> ids;
  auto rs = r_.db().query("SELECT ID FROM QW_Class WHERE DelTF = 0 AND TN = ? ORDER BY FolderOrder", {Variant(id)});
  for (; !rs->eof(); rs->moveNext()) ids.push_back(trimmedText(rs->field(size_t{0})));
  return ids;
}

std::string FolderAddresses::specialDir() { return std::string(LabelValues::withoutLeadingSlash(r_.config("SpecialDir"))); }

FolderScope FolderAddresses::scope(const Variant& folderId, const Variant& includeSub, std::string_view column) {
  FolderScope s;
  s.folderId = folderId.text();
  // The replacement comes before the test for "" and "0", so a request without a folder ends as
  // the whole channel with current still true.
  if (s.folderId == "-1") {
    s.current = true;
    s.folderId = GenerationContext(r_.context()).text(gen::kRefreshFolderID);
  }
  if (s.folderId.empty() || s.folderId == "0") {
    s.folderId = "0";
    s.whole = true;
    return s;
  }
  std::string col(column);
  if (!LabelValues::flag(includeSub)) {
    s.sql = col + " = ?";
    s.params.emplace_back(s.folderId);
    return s;
  }
  auto ids = subtree(s.folderId);
  if (ids.empty()) {
    s.sql = "1 = 0";  // a missing or deleted folder lists nothing
    return s;
  }
  // Placeholders and params grow together: the IDs 4, 7 and 9 give "Tid IN (?,?,?)" with three
  // bound values.
  s.sql = col + " IN (";
  for (size_t i = 0; i < ids.size(); ++i) {
    s.sql += i ? ",?" : "?";
    s.params.emplace_back(ids[i]);
  }
  s.sql += ")";
  return s;
}

Variant FolderAddresses::GetFolderPath(Args a) { return Variant(folderPath(a[0].text(), fullPath(a[1]))); }

Variant FolderAddresses::GetFolderNameAndLink(Args a) {
  return Variant(nameAndLink(a[0].text(), a[1].text(), a[2].text()));
}

Variant FolderAddresses::GetSpecialPath(Args a) {
  std::string dir = specialDir();
  auto rs = r_.db().query("SELECT SpecialEName, FsoSpecialIndex FROM QW_Special WHERE ID = ?", {Variant(a[0].text())});
  if (rs->eof()) return Variant("");
  std::string out = r_.siteDomain() + dir + rs->field(size_t{0}).text() + "/";
  if (fullPath(a[1])) out += rs->field(1).text();
  return Variant(out);
}

Variant FolderAddresses::GetFolderSpecialPath(Args a) {
  std::string dir = specialDir();
  auto f = find(a[0].text());
  if (!f) return Variant("");
  // The folder's stored path is placed below the special directory; a bound domain plays no part
  // here.
  std::string out = r_.siteDomain() + dir + f->folder;
  if (fullPath(a[1])) out += f->fsoIndex;
  return Variant(out);
}

Variant FolderAddresses::GetFolderTid(Args a) {
  std::string out;
  // The IDs 4 and 7 give '4','7'; an empty subtree gives an empty text.
  for (const auto& id : subtree(a[0].text())) out += (out.empty() ? "'" : ",'") + id + "'";
  return Variant(out);
}

}  // namespace qw::common
