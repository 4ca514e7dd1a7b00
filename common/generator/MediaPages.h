// MediaPages: the build of one picture group's or one download item's page,
// shared by PicturePages and DownloadPages and driven by a row of the
// media-kind table: record what is built, fetch the content template,
// expand its labels (the expansion kept for the next item of the same
// folder and template, the related-items label expanded per item), find
// the folder, make the directory and hand the text to the kind's own
// content step, which writes the file or files.
//
// The kept expansion lives in the request's item store, never in
// Application values: an edited template or a new item reaches the next
// request's pages, and two requests never share it.
//
// A page is recorded as article pages are (PublishedPages): its template's
// text, the configuration, the day and the generator comment as a whole;
// the expanded template, its row, its folder and what the kind's `shown`
// step hashes (its neighbours, the kind's own parameter rows) as what it
// shows. A later build whose record still holds is left out. Only a page
// whose expanded template holds no function label but the location trail
// holds while the stamps of what it shows stay; any other is expanded
// again and compared by its hash.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "common/generator/PublishedPages.h"
#include "host/core/Variant.h"

namespace qw::common {
class PageWrites;
}

namespace qw::db {
class Recordset;
}

namespace qw::common {

class Refresh;

struct MediaKind {
  std::string_view table;      // "QW_Photo"
  std::string_view channel;    // "2": the comment pages' ChannelID
  std::string_view pageType;   // RefreshType: "PictureContent"
  std::string_view itemKey;    // generation-context key of the item: RefreshPictureID
  std::string_view keyColumn;  // "PicID"
  std::string_view dirField;   // configuration field of the channel's directory: "PicDir"
  std::string_view related;    // "{$GetCorrelativePicture("
  std::string_view cache;      // request item holding the kept expansion
  std::string_view hitPage;    // "GetPictureHits.asp?"
  std::string_view hitKey;     // "&PictureID="
  std::string_view hits[4];    // the hit labels: total, by day, week, month
  std::string_view origin;     // the origin label: "{$GetPictureOrigin}"
  // The tables a page shows rows of, besides its own row's and the folders'.
  std::span<const std::string_view> shownTables;
};

class MediaPages {
 public:
  explicit MediaPages(Refresh& r) : r_(r) {}

  static const MediaKind& pictures();
  static const MediaKind& downloads();

  // What the kind's content step gets.
  struct Page {
    std::string text;        // the expanded template, the related label still held back
    bool paged = false;      // the template asked for page mode (pictures)
    std::string dir;         // the page's directory below the site (ends in "/")
    std::string folderDomain;
    publishedpages::PageFiles files;  // what write() wrote
    PageWrites* writes = nullptr;     // the build's writer, while build() runs
  };
  // Builds the item at the current row of `rs` and calls `write` with the
  // expanded page, unless its record holds. `shown` hashes what the page
  // shows beyond its expanded template, row and folder (mixed into the
  // seed it is given).
  void build(const MediaKind& kind, db::Recordset& rs, const std::function<uint64_t(const Page&, uint64_t)>& shown,
             const std::function<void(Page&)>& write);
  // Writes the file `name` of `page`'s directory (a site path below it),
  // noting the file for the page's record.
  void write(Page& page, const std::string& name, std::string_view text);
  // The related-items label of `text` given back to the label pass and expanded.
  std::string withRelated(const MediaKind& kind, std::string text);
  // The link to the previous ("Prev") or next ("Next") approved item of
  // folder `tid` relative to row number `nowId`; "没有了" without one, ""
  // for another `type`.
  std::string prevNext(const MediaKind& kind, const Variant& nowId, const Variant& tid, const Variant& type);
  // The hit-counter labels of `text` made scripts; the first label found
  // counts the visit.
  void hitCounters(const MediaKind& kind, std::string& text, const db::Recordset& row);
  // "{$GetShowComment}" and "{$GetWriteComment}": the item's comments and
  // the comment form when it takes comments, else nothing.
  void commentLabels(const MediaKind& kind, std::string& text, const db::Recordset& row);

 private:
  Refresh& r_;
};

}  // namespace qw::common
