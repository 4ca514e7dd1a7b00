// PublishedPages: what this process knows of the pages it has published, so
// that a publishing run over pages that nothing has changed since leaves
// them without building them again.
//
// For the first file of a page it keeps, in the process cache
// (host/db/StampedCache), the signature of the inputs the page was built
// from and the mark (fs::FileMark) of each of the page's files as they were
// left. A later build whose inputs have the same signature would write the
// same bytes; when every file still carries its mark, nobody has touched
// them since, and the build may be left out.
//
// Rules kept:
// - The signature is the caller's: a hash of every input the page's bytes
//   depend on that the stamps of `tables` do not cover (the expanded
//   template, the row's identity, the generator comment). The stamps of
//   `tables`, read by this request, and the database's identity are added
//   here; a page whose bytes depend on anything else is never noted.
// - Nothing is found or noted when the connection is inside a transaction
//   or the stamps are unusable (a database without stamps).
// - A record is data, not a run's state: a change by any server to what the
//   stamps cover, or to the files, makes it miss.
// Thread-safe (the process cache is).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "host/fs/FileIO.h"

namespace qw {
class ScriptingContext;
}
namespace qw::db {
class Connection;
}

namespace qw::common::publishedpages {

// A hash of a page's own inputs, for the signature: mixes `part` into `seed`.
uint64_t mix(uint64_t seed, std::string_view part);

// A page's files: as site paths (the first names the page) in the site
// folder `site` (the request's Server.siteRoot), the disk paths
// Server.MapPath gave for them once mapped, and the marks of the files the
// build left there (as cms::writeMappedSiteFile gave them) once written.
struct PageFiles {
  std::string site;
  std::vector<std::string> sitePaths;
  std::vector<std::string> diskPaths;  // empty until mapped; one per site path
  std::vector<fs::FileMark> marks;     // empty until written; one per disk path
};

// True when `page`'s files were left by this process from inputs of
// `signature` under the stamps of `tables` as this request reads them, and
// each file (at the disk path it was written to) still carries its mark.
// Only `site` and `sitePaths` are read: nothing is written, so the files
// are looked at where they were confined when written.
bool unchanged(ScriptingContext& ctx, db::Connection& conn, std::initializer_list<std::string_view> tables,
               uint64_t signature, const PageFiles& page);

// Notes that `page`'s files (mapped and written: `diskPaths` and `marks`
// given) hold the page built from inputs of `signature`. The marks are
// those of the files this build wrote, never read again from the paths: a
// file another build has put there since carries another mark, and the
// record then misses. A page without its marks notes nothing.
void note(ScriptingContext& ctx, db::Connection& conn, std::initializer_list<std::string_view> tables,
          uint64_t signature, const PageFiles& page);

}  // namespace qw::common::publishedpages
