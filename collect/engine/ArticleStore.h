// ArticleStore: storing a collected article and the run's history rows.
//
// Rules kept here:
// - The article goes to the site's QW_Article when the item's IntoBase is
//   1, else to the collector database's copy (for review and import).
// - The duplicate test (same Title in the same folder) and the insert run
//   in one transaction that serialises the writers of that folder: SQLite
//   takes its write lock at BEGIN IMMEDIATE, PostgreSQL an advisory lock on
//   the folder. A duplicate stores nothing; the run counts it apart from
//   the stored articles. With IntoBase 0 the success history row joins
//   that transaction.
// - A new NewsID is drawn (Common.GetInfoID) again while either database
//   holds it; the collector's unique index turns a race into a retry.
// - Every value is a bound parameter.
// Not thread-safe: one store per request, on that request's connections.
#pragma once

#include <string>

#include "collect/engine/CollectItem.h"
#include "host/core/Variant.h"

namespace qw {
class Services;
namespace db {
class Connection;
}
}  // namespace qw

namespace qw::collect {

class ArticleStore {
 public:
  // The article's own values; the rest comes from the item.
  struct Article {
    std::string title;
    std::string content;
    std::string keywords;
    std::string author;
    std::string origin;
    std::string inputter;
    std::string editor;
    Variant date;
    std::string url;
  };

  ArticleStore(Services& services, db::Connection& site, db::Connection& items, const CollectItem& item)
      : services_(services), site_(site), items_(items), item_(item) {}

  // What save() did: the NewsID of the stored row, or, for a duplicate,
  // of the row of that title already in the folder.
  struct Saved {
    std::string articleId;
    bool duplicate = false;
  };
  // Stores the article (unless a row of that title is in the folder) and
  // the success history row. Raises qw::Error when the folder is gone or a
  // database refuses (nothing is then kept).
  Saved save(const Article& a);
  // A failure history row with `reason` as its Title.
  void recordFailure(const std::string& url, const std::string& reason);
  // Serialises, within the open transaction on `c`, the writers of the
  // articles of folder `classId` (the import takes it too).
  static void lockFolder(db::Connection& c, const std::string& classId);

 private:
  std::string newKey();
  void insertHistory(db::Connection& c, const std::string& url, const std::string& title,
                     const std::string& articleId, bool success);

  Services& services_;
  db::Connection& site_;
  db::Connection& items_;
  const CollectItem& item_;
};

}  // namespace qw::collect
