#include "common/generator/PublishedPages.h"

#include <cassert>
#include <functional>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "common/services/SiteCache.h"
#include "host/db/Recordset.h"
#include "host/db/StampedCache.h"
#include "host/text/AsciiText.h"

namespace qw::common::publishedpages {

namespace {

// Kept small: a site of 100,000 pages keeps all its records in the cache's
// budget, and 50,000 of them take a few megabytes. The site paths are kept
// as a hash (the first is in the key); a file's disk path only when it is
// not the site folder followed by its site path; a mark as its hash.
struct Record {
  uint64_t paths = 0;       // hash of the site paths
  uint64_t shownStamp = 0;  // the stamps of the shown tables when last seen
  uint64_t shown = 0;
  bool settled = true;
  uint64_t firstMark = 0;                  // the first file's mark, hashed
  std::vector<uint64_t> moreMarks;         // the marks of the files after it
  std::vector<std::string> diskPaths;      // empty when every file is where its site path says
};

uint64_t pathsHash(const PageFiles& page) {
  uint64_t h = 0;
  for (const std::string& p : page.sitePaths) h = mix(h, p);
  return h;
}

uint64_t markHash(const fs::FileMark& m) {
  uint64_t h = 0;
  for (uint64_t part : {m.device, m.inode, m.size, static_cast<uint64_t>(m.modified), static_cast<uint64_t>(m.changed)})
    h = mix(h, std::string_view(reinterpret_cast<const char*>(&part), sizeof part));
  return h;
}

// The disk path of the site path `sitePath` in the site folder `site`, as
// the record keeps it when it keeps no path.
std::string namedPath(const std::string& site, const std::string& sitePath) { return site + sitePath; }

// The short name of a database and site folder, so that a record's key is
// its site path and a few characters: one name for each pair this process
// has met (a handful), never reused.
std::string placeName(const std::string& database, const std::string& site) {
  static std::mutex mu;
  static std::unordered_map<std::string, std::string> names;
  const std::string full = database + '\n' + site;
  std::lock_guard lock(mu);
  auto it = names.find(full);
  if (it == names.end()) it = names.emplace(full, "page" + std::to_string(names.size()) + '\n').first;
  return it->second;
}

// The record's key and its stamp (the whole inputs') and the shown tables'
// stamps, under this request's stamps; nullopt when nothing may be found or
// noted.
struct Keyed {
  std::string key;
  uint64_t stamp = 0, shownStamp = 0;
};
// The stamps of `tables` summed, as ChangeStamps::of gives them for a list.
std::optional<uint64_t> stampOf(const db::ChangeStamps& stamps, std::span<const std::string_view> tables) {
  uint64_t sum = 0;
  for (std::string_view table : tables) {
    const std::optional<uint64_t> s = stamps.of({table});
    if (!s) return std::nullopt;
    sum += *s;
  }
  return sum;
}

std::optional<Keyed> keyed(ScriptingContext& ctx, db::Connection& conn, const Inputs& in, const PageFiles& page) {
  if (page.sitePaths.empty() || !db::StampedCache::cacheable(conn)) return std::nullopt;
  const db::ChangeStamps& stamps = sitecache::stamps(ctx, conn);
  const std::optional<uint64_t> whole = stampOf(stamps, in.whole), shown = stampOf(stamps, in.shown);
  if (!whole || !shown) return std::nullopt;
  return Keyed{placeName(stamps.database(), page.site) + page.sitePaths.front(),
               mix(in.signature, std::string_view(reinterpret_cast<const char*>(&*whole), sizeof *whole)), *shown};
}

void store(const Keyed& k, std::shared_ptr<const Record> record) {
  size_t bytes = k.key.size() + sizeof(Record) + 96 + record->moreMarks.size() * 8;
  for (const std::string& path : record->diskPaths) bytes += path.size() + 48;
  db::StampedCache::instance().store(k.key, k.stamp, std::move(record), bytes);
}

}  // namespace

uint64_t mix(uint64_t seed, std::string_view part) {
  const uint64_t h = std::hash<std::string_view>{}(part);
  // The length goes in too, so that moving text from one part to the next
  // changes the signature.
  seed ^= h + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
  return seed * 0xff51afd7ed558ccdull ^ part.size();
}

namespace {

// `seed` mixed with the column `name` holding `v`, unless it is one that
// visits and publishing write.
uint64_t mixColumn(uint64_t seed, std::string_view column, const Variant& v) {
  const std::string name = text::asciiLower(column);
  if (name.starts_with("hits") || name == "lasthitstime" || name == "refreshtf") return seed;
  return mix(mix(seed, name), std::to_string(static_cast<int>(v.type())) + ":" + v.text());
}

}  // namespace

uint64_t mixRow(uint64_t seed, const db::Recordset& row) {
  for (size_t i = 0; i < row.fieldCount(); ++i) seed = mixColumn(seed, row.column(i).name, row.field(i));
  return seed;
}

uint64_t mixRow(uint64_t seed, const db::RowValues& row) {
  for (const auto& [name, value] : row) seed = mixColumn(seed, name, value);
  return seed;
}

Found find(ScriptingContext& ctx, db::Connection& conn, const Inputs& in, const PageFiles& page) {
  Found out;
  const auto k = keyed(ctx, conn, in, page);
  if (!k) return out;
  const auto hit = std::static_pointer_cast<const Record>(db::StampedCache::instance().find(k->key, k->stamp));
  if (!hit || hit->paths != pathsHash(page)) return out;
  const size_t files = 1 + hit->moreMarks.size();
  for (size_t i = 0; i < files; ++i) {
    std::string path;
    if (!hit->diskPaths.empty()) path = hit->diskPaths[i];
    else if (i < page.sitePaths.size()) path = namedPath(page.site, page.sitePaths[i]);
    else return out;
    const std::optional<fs::FileMark> now = fs::fileMark(path);
    if (!now || markHash(*now) != (i == 0 ? hit->firstMark : hit->moreMarks[i - 1])) return out;
  }
  out.found = true;
  out.current = hit->settled && hit->shownStamp == k->shownStamp;
  out.shown = hit->shown;
  out.record = hit;
  return out;
}

void confirm(ScriptingContext& ctx, db::Connection& conn, const Inputs& in, const PageFiles& page, const Found& found) {
  const auto k = keyed(ctx, conn, in, page);
  if (!k || !found.record) return;
  auto record = std::make_shared<Record>(*std::static_pointer_cast<const Record>(found.record));
  record->shownStamp = k->shownStamp;
  store(*k, std::move(record));
}

std::function<void(const std::vector<fs::FileMark>&)> noting(ScriptingContext& ctx, db::Connection& conn,
                                                              const Inputs& in, uint64_t shown, const PageFiles& page,
                                                              bool settled) {
  if (page.diskPaths.empty()) return {};
  const auto k = keyed(ctx, conn, in, page);
  if (!k) return {};
  auto record = std::make_shared<Record>();
  record->paths = pathsHash(page);
  record->shownStamp = k->shownStamp;
  record->shown = shown;
  record->settled = settled;
  bool named = true;
  for (size_t i = 0; i < page.diskPaths.size() && named; ++i)
    named = i < page.sitePaths.size() && page.diskPaths[i] == namedPath(page.site, page.sitePaths[i]);
  if (!named) record->diskPaths = page.diskPaths;
  return [k = *k, record = std::move(record), files = page.diskPaths.size()](const std::vector<fs::FileMark>& marks) {
    if (marks.size() != files) return;
    record->firstMark = markHash(marks.front());
    for (size_t i = 1; i < marks.size(); ++i) record->moreMarks.push_back(markHash(marks[i]));
    store(k, record);
  };
}

void note(ScriptingContext& ctx, db::Connection& conn, const Inputs& in, uint64_t shown, const PageFiles& page,
          bool settled) {
  assert(page.marks.size() == page.diskPaths.size());
  if (page.marks.size() != page.diskPaths.size()) return;
  if (const auto noted = noting(ctx, conn, in, shown, page, settled)) noted(page.marks);
}

}  // namespace qw::common::publishedpages
