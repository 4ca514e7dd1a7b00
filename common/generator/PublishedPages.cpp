#include "common/generator/PublishedPages.h"

#include <cassert>
#include <functional>
#include <memory>
#include <optional>

#include "common/services/SiteCache.h"
#include "host/db/StampedCache.h"
#include "host/fs/FileIO.h"

namespace qw::common::publishedpages {

namespace {

struct Record {
  std::vector<std::string> sitePaths, diskPaths;
  std::vector<fs::FileMark> marks;
};

// The full signature under this request's stamps, and the record's key;
// nullopt when nothing may be found or noted.
struct Keyed {
  std::string key;
  uint64_t stamp = 0;
};
std::optional<Keyed> keyed(ScriptingContext& ctx, db::Connection& conn, std::initializer_list<std::string_view> tables,
                           uint64_t signature, const PageFiles& page) {
  if (page.sitePaths.empty() || !db::StampedCache::cacheable(conn)) return std::nullopt;
  const db::ChangeStamps& stamps = sitecache::stamps(ctx, conn);
  const std::optional<uint64_t> s = stamps.of(tables);
  if (!s) return std::nullopt;
  return Keyed{stamps.database() + "\npublished page\n" + page.site + "\n" + page.sitePaths.front(),
               mix(signature, std::string_view(reinterpret_cast<const char*>(&*s), sizeof *s))};
}

}  // namespace

uint64_t mix(uint64_t seed, std::string_view part) {
  const uint64_t h = std::hash<std::string_view>{}(part);
  // The length goes in too, so that moving text from one part to the next
  // changes the signature.
  seed ^= h + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
  return seed * 0xff51afd7ed558ccdull ^ part.size();
}

bool unchanged(ScriptingContext& ctx, db::Connection& conn, std::initializer_list<std::string_view> tables,
               uint64_t signature, const PageFiles& page) {
  const auto k = keyed(ctx, conn, tables, signature, page);
  if (!k) return false;
  const auto hit = db::StampedCache::instance().find(k->key, k->stamp);
  if (!hit) return false;
  const auto& record = *std::static_pointer_cast<const Record>(hit);
  if (record.sitePaths != page.sitePaths) return false;
  for (size_t i = 0; i < record.diskPaths.size(); ++i) {
    const std::optional<fs::FileMark> mark = fs::fileMark(record.diskPaths[i]);
    if (!mark || *mark != record.marks[i]) return false;
  }
  return true;
}

void note(ScriptingContext& ctx, db::Connection& conn, std::initializer_list<std::string_view> tables,
          uint64_t signature, const PageFiles& page) {
  assert(page.diskPaths.size() == page.sitePaths.size() && page.marks.size() == page.diskPaths.size());
  if (page.diskPaths.size() != page.sitePaths.size() || page.marks.size() != page.diskPaths.size()) return;
  const auto k = keyed(ctx, conn, tables, signature, page);
  if (!k) return;
  auto record = std::make_shared<Record>();
  record->sitePaths = page.sitePaths;
  record->diskPaths = page.diskPaths;
  record->marks = page.marks;
  size_t bytes = k->key.size() + 96;
  for (const std::string& path : page.diskPaths) bytes += 2 * path.size() + sizeof(fs::FileMark) + 64;
  db::StampedCache::instance().store(k->key, k->stamp, std::move(record), bytes);
}

}  // namespace qw::common::publishedpages
