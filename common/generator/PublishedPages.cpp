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
// as hashes (the first's in the key, short enough to be held in the key
// itself); what most pages lack (more files than one, a file whose disk
// path is not the site folder followed by its site path) apart; a mark as
// its hash.
struct MoreFiles {
  std::vector<uint64_t> marks;         // the marks of the files after the first
  std::vector<std::string> diskPaths;  // empty when every file is where its site path says
};
struct Record {
  uint64_t paths = 0;       // hash of the site paths
  uint64_t shownStamp = 0;  // the stamps of the shown tables when last seen
  uint64_t shown = 0;
  uint64_t firstMark = 0;   // the first file's mark, hashed
  bool settled = true;
  std::shared_ptr<const MoreFiles> more;  // null when there is one file where its site path says
};

const std::vector<uint64_t>& moreMarks(const Record& r) {
  static const std::vector<uint64_t> none;
  return r.more ? r.more->marks : none;
}
const std::vector<std::string>& diskPaths(const Record& r) {
  static const std::vector<std::string> none;
  return r.more ? r.more->diskPaths : none;
}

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

// The short name of a database and site folder: one name for each pair
// this process has met (a handful), never reused.
std::string placeName(const std::string& database, const std::string& site) {
  static std::mutex mu;
  static std::unordered_map<std::string, std::string> names;
  const std::string full = database + '\n' + site;
  std::lock_guard lock(mu);
  auto it = names.find(full);
  if (it == names.end()) it = names.emplace(full, std::to_string(names.size()) + '\n').first;
  return it->second;
}

// A record's key: its place and a hash of its first site path (FNV-1a,
// unrelated to the paths hash the record holds, so that two pages sharing
// a key still tell their records apart).
std::string recordKey(const std::string& place, const std::string& firstPath) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (const unsigned char c : firstPath) h = (h ^ c) * 0x100000001b3ull;
  return place + std::string(reinterpret_cast<const char*>(&h), sizeof h);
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
  return Keyed{recordKey(placeName(stamps.database(), page.site), page.sitePaths.front()),
               mix(in.signature, std::string_view(reinterpret_cast<const char*>(&*whole), sizeof *whole)), *shown};
}

void store(const Keyed& k, std::shared_ptr<const Record> record) {
  size_t bytes = k.key.size() + sizeof(Record) + 96;
  if (record->more) bytes += sizeof(MoreFiles) + 32 + record->more->marks.size() * 8;
  for (const std::string& path : diskPaths(*record)) bytes += path.size() + 48;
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
  const std::vector<uint64_t>& more = moreMarks(*hit);
  const std::vector<std::string>& kept = diskPaths(*hit);
  const size_t files = 1 + more.size();
  for (size_t i = 0; i < files; ++i) {
    std::string path;
    if (!kept.empty()) path = kept[i];
    else if (i < page.sitePaths.size()) path = namedPath(page.site, page.sitePaths[i]);
    else return out;
    const std::optional<fs::FileMark> now = fs::fileMark(path);
    if (!now || markHash(*now) != (i == 0 ? hit->firstMark : more[i - 1])) return out;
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
  std::vector<std::string> kept;
  if (!named) kept = page.diskPaths;
  return [k = *k, record = std::move(record), kept = std::move(kept),
          files = page.diskPaths.size()](const std::vector<fs::FileMark>& marks) mutable {
    if (marks.size() != files) return;
    record->firstMark = markHash(marks.front());
    if (marks.size() > 1 || !kept.empty()) {
      auto more = std::make_shared<MoreFiles>();
      for (size_t i = 1; i < marks.size(); ++i) more->marks.push_back(markHash(marks[i]));
      more->diskPaths = std::move(kept);
      record->more = std::move(more);
    }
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
