// PageWrites: writes the files of one published page and notes its record
// (PublishedPages) once they are in place.
//
// A request that a publishing run's step serves hands the renames to
// fs::WriteBehind (writeBehind() names the run), so that the step answers
// while its files are renamed into place and the next step's page is built
// meanwhile; the record is noted, with the files' marks, once every file is
// in place, and not at all when one failed (the run's next step or end page
// reports that failure). Any other request writes each file in place before
// write() returns, and notes the record at once.
//
// Rules kept:
// - Every file is written through cms::writeMappedSiteFile's rules (code
//   page 936, whole, left alone when it holds the bytes already).
// - A record's marks are those of the files this build put in place.
// One object serves one page's build, on the request's thread; what it
// leaves to the background thread holds no reference to the request.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/generator/PublishedPages.h"

namespace qw {
class ScriptingContext;
}
namespace qw::db {
class Connection;
}

namespace qw::common {

class PageWrites {
 public:
  // Says that the files this request writes through PageWrites are put in
  // place behind it, as writes of the run `owner` (fs::WriteBehind).
  static void writeBehind(ScriptingContext& ctx, const std::string& owner);

  explicit PageWrites(ScriptingContext& ctx);

  // Writes `text` (UTF-8) as the page's next file, at `diskPath` (as the
  // request's Server.MapPath gave it). Raises qw::Error when the bytes
  // cannot be written.
  void write(const std::string& diskPath, std::string_view text);
  // publishedpages::note() for the files written, once they are in place;
  // `page.diskPaths` names them in the order written (another count notes
  // nothing).
  void note(db::Connection& conn, const publishedpages::Inputs& in, uint64_t shown,
            const publishedpages::PageFiles& page, bool settled = true);

 private:
  struct Pending;
  ScriptingContext& ctx_;
  std::string owner_;  // empty: each file is in place when write() returns
  size_t written_ = 0;  // files write() was given
  std::shared_ptr<Pending> pending_;
};

}  // namespace qw::common
