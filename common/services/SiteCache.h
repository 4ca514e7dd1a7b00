// SiteCache: the rows of the site database that publishing and the console
// read again and again, from the process cache (host/db/StampedCache) as
// this request's change stamps allow, else from the database.
//
// A request reads the stamps once, on its first use of a cached row (and
// again after this process wrote), and keeps them in its item store; so
// within a request every cached row is seen as of one reading, and a change
// committed by any server before the request began is seen by it. Each
// function reads over `conn`, the caller's site connection; what it returns
// is shared and immutable. A `conn` inside a transaction reads its rows
// afresh (it sees its own uncommitted writes) and caches nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/core/Variant.h"
#include "host/db/NameMap.h"

namespace qw {
class ScriptingContext;
}
namespace qw::db {
class Connection;
class ChangeStamps;
}  // namespace qw::db

namespace qw::common::sitecache {

// The request's stamps of the site database `conn` opens.
const db::ChangeStamps& stamps(ScriptingContext& ctx, db::Connection& conn);

// The configuration row (the first by ID): its columns by name (any case).
struct ConfigRow {
  bool found = false;
  db::RowValues fields;
  // The field named `name` (any case); null when there is none.
  const Variant* field(std::string_view name) const;
};
std::shared_ptr<const ConfigRow> config(ScriptingContext& ctx, db::Connection& conn);
// The download channel's parameters: the first row of QW_DownParam, kept as
// the configuration's row is.
std::shared_ptr<const ConfigRow> downloadParameters(ScriptingContext& ctx, db::Connection& conn);

// A template's row: by key, or the default of a type.
struct TemplateRow {
  bool found = false;
  std::string fileName, content;
};
std::shared_ptr<const TemplateRow> templateById(ScriptingContext& ctx, db::Connection& conn, double id);
std::shared_ptr<const TemplateRow> defaultTemplate(ScriptingContext& ctx, db::Connection& conn, double type);

// A text file of the site folder as stored, kept while the file keeps its
// whole mark (fs::FileMark: device, inode, size, times to the nanosecond);
// false when it cannot be read.
bool siteTextFile(const std::string& diskPath, std::string& out);

// The stored labels (QW_Label) and snippets (QW_JSFile), in their order.
struct StoredLabelRows {
  struct Label {
    std::string name;
    Variant type;
    std::string content;
  };
  std::vector<Label> labels;
  std::vector<std::pair<std::string, std::string>> snippets;  // JSName, JSFileName
};
std::shared_ptr<const StoredLabelRows> storedLabels(ScriptingContext& ctx, db::Connection& conn);

// Every folder row (QW_Class), found by ID without regard to case.
struct FolderRow {
  std::string id, parent, ts, folder, domain, fsoIndex, name;
  Variant channel, delTF;
};
struct FolderRows {
  std::vector<FolderRow> rows;
  std::vector<std::pair<std::string, size_t>> byId;  // lower-case ID, index; sorted
  const FolderRow* find(std::string_view id) const;
};
std::shared_ptr<const FolderRows> folders(ScriptingContext& ctx, db::Connection& conn);

// The folder tree the forms' folder lists show: every folder in its order
// (FolderOrder), and the children of each parent (TN, any case).
struct FolderTree {
  struct Node {
    Variant id, name, tj, channel;
  };
  std::vector<Node> all;  // in FolderOrder
  std::vector<std::pair<std::string, std::vector<size_t>>> children;  // lower-case TN, indexes in order; sorted
  const std::vector<size_t>* childrenOf(std::string_view parent) const;
};
std::shared_ptr<const FolderTree> folderTree(ScriptingContext& ctx, db::Connection& conn);

// The administrator and his group's rights behind a session; `credential`
// is the fingerprint of his stored password (never the password's hash).
struct AccountRow {
  bool found = false;
  Variant userName, locked, superTF, powerList, articlePower, picturePower, downLoadPower;
  std::string credential;
};
std::shared_ptr<const AccountRow> account(ScriptingContext& ctx, db::Connection& conn, const Variant& adminId);

// A text built from the rows of `tables` alone (and from what `key` holds),
// kept under `key` while their stamps stay. On a miss `build` makes the
// text and may clear `keep` (a part of it failed, or it depends on more
// than the key says): that text is returned and not kept. `*kept`, when
// given, says whether the text is one that may be kept (found, or built
// with `keep` left set), whether or not the stamps allowed keeping it.
std::string keptText(ScriptingContext& ctx, db::Connection& conn, std::initializer_list<std::string_view> tables,
                     const std::string& key, const std::function<std::string(bool& keep)>& build,
                     bool* kept = nullptr);

// The approved, live articles of a folder, for previous and next: each
// article's neighbours in date order (ties by row number, undated rows where
// the database puts them) on either side of a row number, found in
// logarithmic time.
class ArticleOrder {
 public:
  struct Link {
    std::string title, fname;
  };
  // Rows as the database orders them by date, then ID.
  explicit ArticleOrder(std::vector<std::pair<int64_t, Link>> byDate);
  // The first article in date order before (prev) or after (next) `nowId`
  // in row number; null when there is none.
  const Link* prev(double nowId) const;
  const Link* next(double nowId) const;
  size_t bytes() const { return bytes_; }

 private:
  std::vector<Link> links_;         // in date order (their rank)
  std::vector<int64_t> ids_;        // sorted row numbers
  std::vector<size_t> prefixMax_;   // the latest rank among ids_[0..i]
  std::vector<size_t> suffixMin_;   // the earliest rank among ids_[i..]
  size_t bytes_ = 0;
};
std::shared_ptr<const ArticleOrder> articleOrder(ScriptingContext& ctx, db::Connection& conn, const std::string& tid);
// The same for the approved, live items of a picture or download folder:
// `table` is "QW_Photo" or "QW_DownLoad" (asserted), a live item being one
// whose DelTF is 0.
std::shared_ptr<const ArticleOrder> itemOrder(ScriptingContext& ctx, db::Connection& conn, std::string_view table,
                                              const std::string& tid);

}  // namespace qw::common::sitecache
