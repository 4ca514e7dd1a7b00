// PublishedPages: what this process knows of the pages it has published, so
// that a publishing run over pages that nothing they show has changed in
// leaves them without building them again.
//
// For the first file of a page it keeps, in the process cache
// (host/db/StampedCache), a record: the signature of the inputs the page
// was built from, a hash of what it shows of the rows it reads in part
// (its "shown" hash), the stamps those rows were last seen under, and a
// hash of the mark (fs::FileMark) of each of the files its build wrote. A later build
// whose inputs have the same signature and show the same would write the
// same bytes; when every file still carries its mark, nobody has touched
// them since, and the build may be left out.
//
// Two kinds of input:
// - Whole inputs: the tables of `whole` (read by the page as a whole, such
//   as the configuration) and the caller's signature, a hash of every
//   other input the page's bytes depend on that no row gives (the template
//   text, the row's identity, the generator comment). A change to any of
//   them makes the record miss.
// - Shown inputs: what the page shows of the tables of `shown` (its own
//   row, its neighbours' titles, the expanded shell, its folder), hashed
//   by the caller. While their stamps stay, the record holds without the
//   hash; after they moved, the caller hashes what the page would show now
//   and the record holds when the hash is the same (confirm() then notes
//   it under the new stamps). So a change by any server to a row that the
//   page does not show rebuilds nothing.
//
// Rules kept:
// - The stamps of both kinds, read by this request, and the database's
//   identity go in here; a page whose bytes depend on anything else is
//   never noted.
// - Nothing is found or noted when the connection is inside a transaction
//   or the stamps are unusable (a database without stamps).
// - A record is data, not a run's state: a change by any server to what the
//   stamps cover, or to the files, makes it miss or ask for the hash.
// - A record's marks are those of the files its own build wrote, never
//   read again from the paths.
// Thread-safe (the process cache is).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/db/NameMap.h"
#include "host/fs/FileIO.h"

namespace qw {
class ScriptingContext;
}
namespace qw::db {
class Connection;
class Recordset;
}  // namespace qw::db

namespace qw::common::publishedpages {

// A hash of a page's own inputs, for the signature: mixes `part` into `seed`.
uint64_t mix(uint64_t seed, std::string_view part);
// `seed` mixed with every column of the current row of `row` (names any
// case) that a page may show: all but the hit counts, the time of the last
// hit and the published flag, which visits and publishing write.
uint64_t mixRow(uint64_t seed, const db::Recordset& row);
// The same for the values of a row read whole (`row`, names any case).
uint64_t mixRow(uint64_t seed, const db::RowValues& row);

// A page's files: as site paths (the first names the page; all of them,
// or the first alone where the rest follow from what the page shows) in
// the site folder `site` (the request's Server.siteRoot), the disk paths
// of every file the build wrote (as Server.MapPath gave them), and their
// marks (as cms::writeMappedSiteFile gave them) once written.
struct PageFiles {
  std::string site;
  std::vector<std::string> sitePaths;
  std::vector<std::string> diskPaths;  // empty until mapped
  std::vector<fs::FileMark> marks;     // empty until written; one per disk path
};

// The inputs of one page: the tables it reads as a whole, those it shows
// rows of, and the caller's signature.
struct Inputs {
  std::span<const std::string_view> whole, shown;
  uint64_t signature = 0;
};

// What the record of a page says, as find() left it.
struct Found {
  // A record of these whole inputs whose files all carry their marks.
  bool found = false;
  // ... and the shown rows' stamps have not moved since: the page holds.
  bool current = false;
  // The shown hash it was built with (when found).
  uint64_t shown = 0;
  std::shared_ptr<const void> record;
};
// Looks `page` up. Only `site` and `sitePaths` are read: nothing is
// written, so the files are looked at where they were confined when
// written.
Found find(ScriptingContext& ctx, db::Connection& conn, const Inputs& in, const PageFiles& page);

// Notes that the page `found` names (found, not current) still holds: what
// it shows hashed to `found.shown` again under the stamps read now.
void confirm(ScriptingContext& ctx, db::Connection& conn, const Inputs& in, const PageFiles& page, const Found& found);

// Notes that `page`'s files (written: `diskPaths` and `marks` given) hold
// the page built from `in`, showing what hashes to `shown`. A file that
// another build has put there since carries another mark, and the record
// then misses. A page without its marks notes nothing. `settled` says that
// what it shows comes from the tables of `in.shown` alone (and the whole
// inputs), so that it holds while their stamps stay; a page not settled
// has its shown hash asked for at every find (found, never current).
void note(ScriptingContext& ctx, db::Connection& conn, const Inputs& in, uint64_t shown, const PageFiles& page,
          bool settled = true);
// note() for files still being put in place (`diskPaths` given, `marks` not
// yet): reads what it needs of the request now and returns what notes the
// record once the files' marks are known (one per disk path; another count
// notes nothing), callable once, from any thread; empty when nothing would
// be noted.
std::function<void(const std::vector<fs::FileMark>&)> noting(ScriptingContext& ctx, db::Connection& conn,
                                                              const Inputs& in, uint64_t shown, const PageFiles& page,
                                                              bool settled = true);

}  // namespace qw::common::publishedpages
