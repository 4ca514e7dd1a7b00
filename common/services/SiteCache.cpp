/*
 * Serves rows, derived structures and text files of the site from the process-wide StampedCache,
 * and builds them on a miss. The database readers name the tables they depend on and a key, then
 * go through `cached` or `keptText`, which compare the stamps that `stamps` keeps for the request.
 * Rows are copied into plain structures, handed out as shared pointers to const, so a caller may
 * hold one while the cache moves on. Folder and article lookups use sorted vectors prepared once
 * at build time. Text files have no table stamp and are checked by their file mark instead.
 */
#include "common/services/SiteCache.h"

#include <algorithm>
#include <cassert>

#include "host/com/Dispatch.h"
#include "host/crypto/PasswordHash.h"
#include "host/db/Connection.h"
#include "host/db/Driver.h"
#include "host/db/Recordset.h"
#include "host/db/StampedCache.h"
#include "host/fs/FileIO.h"
#include "host/page/ScriptingContext.h"
#include "host/text/AsciiText.h"

namespace qw::common::sitecache {

namespace {

// The request's stamps, kept in its item store.
class RequestStamps : public Dispatch {
 public:
  // The item store holds Variants, so the stamps are wrapped in a Dispatch object to be kept
  // there. The member table is empty because nothing is meant to be called on it by name.
  const MemberTable& members() const override {
    static const MemberTable t{};
    return t;
  }
  std::string_view className() const override { return "ChangeStamps"; }
  db::ChangeStamps stamps;
};

constexpr std::string_view kStampsItem = "QW.ChangeStamps";

// An estimate for the cache's size accounting, not an exact size: a text of 10 bytes counts 42,
// and a number or null counts 32.
size_t textBytes(const Variant& v) { return v.isString() ? v.text().size() + 32 : 32; }

// What a build function returns: the finished value and its estimated size in bytes.
template <class T>
using Built = std::pair<std::shared_ptr<const T>, size_t>;

// `tables` must name every table the build reads, or a change in one left out would go unnoticed.
// `key` must hold everything else the result depends on, such as an id. Its first part names the
// kind of value, so different kinds with the same id stay apart.
template <class T>
std::shared_ptr<const T> cached(ScriptingContext& ctx, db::Connection& conn,
                                std::initializer_list<std::string_view> tables, const std::string& key,
                                const std::function<Built<T>()>& build) {
  return db::StampedCache::instance().get<T>(stamps(ctx, conn), conn, tables, key, build);
}

// A missing row still gives an object, with `found` false and both texts empty, so callers test
// `found` and not the pointer.
std::shared_ptr<const TemplateRow> templateRow(db::Recordset& rs) {
  auto row = std::make_shared<TemplateRow>();
  if (!rs.eof()) {
    row->found = true;
    row->fileName = rs.field("TemplateFileName").text();
    row->content = rs.field("TemplateContent").text();
  }
  return row;
}

}  // namespace

// The reference points into the object kept by the request's item store. A later call may refresh
// the stamps in place, so whoever needs one fixed reading across other calls must copy the value
// out, as `keptText` does.
const db::ChangeStamps& stamps(ScriptingContext& ctx, db::Connection& conn) {
  Variant held = ctx.items().get(kStampsItem);
  // An item of another type under this name gives null here and is then replaced by a new
  // RequestStamps.
  auto mine = held.isObject() ? std::dynamic_pointer_cast<RequestStamps>(held.obj()) : nullptr;
  // The stamps are read again when there are none yet, when they are outdated, or when the last
  // reading was not usable. The object itself is reused, so references handed out earlier stay
  // valid.
  if (!mine || mine->stamps.outdated() || !mine->stamps.usable()) {
    if (!mine) {
      mine = std::make_shared<RequestStamps>();
      ctx.items().set(kStampsItem, Variant(std::static_pointer_cast<Dispatch>(mine)));
    }
    mine->stamps = db::ChangeStamps::read(conn);
  }
  return mine->stamps;
}

// Null means there is no such column, or no row at all; a column that holds a database null gives
// a pointer to its Variant. The pointer lives only as long as the ConfigRow, so keep the shared
// pointer while using it.
const Variant* ConfigRow::field(std::string_view name) const {
  const auto at = fields.find(name);
  return at == fields.end() ? nullptr : &at->second;
}

namespace {

// The first row of `table` by ID, every column, under its stamp.
std::shared_ptr<const ConfigRow> firstRow(ScriptingContext& ctx, db::Connection& conn, std::string_view table) {
  // The name becomes part of both the key and the SQL text, since a table name cannot be a bound
  // parameter. The two callers pass literals.
  const std::string name(table);
  return cached<ConfigRow>(ctx, conn, {table}, "first-row\n" + name, [&]() -> Built<ConfigRow> {
    auto row = std::make_shared<ConfigRow>();
    size_t bytes = 0;
    auto rs = conn.query("SELECT * FROM " + name + " ORDER BY ID LIMIT 1");
    if (!rs->eof()) {
      row->found = true;
      row->fields = rs->rowValues();
      // Column names are stored with each row and so count too: a name of 8 bytes with a text of
      // 10 adds 8 + 42 = 50.
      for (const auto& [field, value] : row->fields) bytes += field.size() + textBytes(value);
    }
    return {row, bytes};
  });
}

}  // namespace

std::shared_ptr<const ConfigRow> config(ScriptingContext& ctx, db::Connection& conn) {
  return firstRow(ctx, conn, "QW_Config");
}

std::shared_ptr<const ConfigRow> downloadParameters(ScriptingContext& ctx, db::Connection& conn) {
  return firstRow(ctx, conn, "QW_DownParam");
}

// The id is part of the key, so each template is cached by itself, yet all of them share the stamp
// of QW_Template: a change to one template makes every one be read again.
std::shared_ptr<const TemplateRow> templateById(ScriptingContext& ctx, db::Connection& conn, double id) {
  return cached<TemplateRow>(ctx, conn, {"QW_Template"}, "template\n" + Variant(id).text(), [&]() -> Built<TemplateRow> {
    auto rs = conn.query("SELECT TemplateFileName, TemplateContent FROM QW_Template WHERE TemplateID = ?", {Variant(id)});
    auto row = templateRow(*rs);
    return {row, row->fileName.size() + row->content.size()};
  });
}

// If several templates of a type are marked as default, the lowest TemplateID wins. The key has a
// different prefix from `templateById`, which keeps type 3 apart from template 3.
std::shared_ptr<const TemplateRow> defaultTemplate(ScriptingContext& ctx, db::Connection& conn, double type) {
  return cached<TemplateRow>(ctx, conn, {"QW_Template"}, "template-default\n" + Variant(type).text(),
                             [&]() -> Built<TemplateRow> {
                               auto rs = conn.query(
                                   "SELECT TemplateFileName, TemplateContent FROM QW_Template WHERE TemplateType = ? "
                                   "AND IsDefault = 1 ORDER BY TemplateID LIMIT 1",
                                   {Variant(type)});
                               auto row = templateRow(*rs);
                               return {row, row->fileName.size() + row->content.size()};
                             });
}

bool siteTextFile(const std::string& diskPath, std::string& out) {
  // The mark is taken before the text is read, so that it can be compared with the file's mark
  // afterwards. Without a mark there is nothing to check a kept text against, and the file is
  // simply read.
  const std::optional<fs::FileMark> mark = fs::fileMark(diskPath);
  if (!mark) return fs::readTextFile(diskPath, out);
  // The text is kept with the whole mark of the file it was read from and
  // serves only a file of that very mark: another inode (a file renamed
  // over it), size, or time (a write in place moves the change time, which
  // nobody can set back) reads the file again.
  struct Kept {
    fs::FileMark mark;
    std::string text;
  };
  auto& cache = db::StampedCache::instance();
  // The prefix keeps file entries apart from other kinds of entry. The cast below relies on that,
  // because it does not check that the entry found is a Kept.
  const std::string key = "file\n" + diskPath;
  // The stamp is 0 at both find and store, as no table stands behind a file; the comparison of
  // marks alone decides whether the text is current.
  if (auto hit = std::static_pointer_cast<const Kept>(cache.find(key, 0)); hit && hit->mark == *mark) {
    out = hit->text;
    return true;
  }
  if (!fs::readTextFile(diskPath, out)) return false;
  // Kept only when the file still carries the mark taken before the read:
  // one written in place meanwhile may have been read half old, half new.
  if (fs::fileMark(diskPath) == mark)
    cache.store(key, 0, std::make_shared<const Kept>(Kept{*mark, out}), key.size() + out.size() + sizeof(Kept));
  // A text that was not kept is still returned, and the next call reads the file again.
  return true;
}

std::shared_ptr<const StoredLabelRows> storedLabels(ScriptingContext& ctx, db::Connection& conn) {
  // Labels and snippets form one value, so both tables are named and a change in either rebuilds
  // both lists.
  return cached<StoredLabelRows>(ctx, conn, {"QW_Label", "QW_JSFile"}, "labels", [&]() -> Built<StoredLabelRows> {
    auto rows = std::make_shared<StoredLabelRows>();
    size_t bytes = 0;
    // The ID after the date settles rows with the same AddDate, so the order is the same at every
    // build; the snippets use JSID in the same way.
    auto rs = conn.query("SELECT LabelName, LabelType, LabelContent FROM QW_Label ORDER BY AddDate, ID");
    for (; !rs->eof(); rs->moveNext()) {
      rows->labels.push_back({rs->field("LabelName").text(), rs->field("LabelType"), rs->field("LabelContent").text()});
      bytes += rows->labels.back().name.size() + rows->labels.back().content.size() + 64;
    }
    rs = conn.query("SELECT JSName, JSFileName FROM QW_JSFile ORDER BY AddDate, JSID");
    for (; !rs->eof(); rs->moveNext()) {
      rows->snippets.emplace_back(rs->field("JSName").text(), rs->field("JSFileName").text());
      bytes += rows->snippets.back().first.size() + rows->snippets.back().second.size() + 64;
    }
    return {rows, bytes};
  });
}

// The search lands on the first entry not below the key, which may be a different ID: with a and c
// stored, looking for b lands on c. Hence the equality check before the row is returned. The
// pointer is valid while the FolderRows is held.
const FolderRow* FolderRows::find(std::string_view id) const {
  const std::string key = text::asciiLower(id);
  auto it = std::lower_bound(byId.begin(), byId.end(), key,
                             [](const std::pair<std::string, size_t>& e, const std::string& k) { return e.first < k; });
  return it != byId.end() && it->first == key ? &rows[it->second] : nullptr;
}

std::shared_ptr<const FolderRows> folders(ScriptingContext& ctx, db::Connection& conn) {
  return cached<FolderRows>(ctx, conn, {"QW_Class"}, "folders", [&]() -> Built<FolderRows> {
    auto all = std::make_shared<FolderRows>();
    size_t bytes = 0;
    // The fields are read below by position, so the column list and the numbers 0 to 8 must change
    // together.
    auto rs = conn.query(
        "SELECT ID, TN, TS, Folder, FolderDomain, FolderFsoIndex, FolderName, ChannelID, DelTF FROM QW_Class ORDER BY ID");
    for (; !rs->eof(); rs->moveNext()) {
      FolderRow f;
      f.id = rs->field(size_t{0}).text();
      f.parent = rs->field(1).text();
      f.ts = rs->field(2).text();
      f.folder = rs->field(3).text();
      f.domain = rs->field(4).text();
      f.fsoIndex = rs->field(5).text();
      f.name = rs->field(6).text();
      f.channel = rs->field(7);
      f.delTF = rs->field(8);
      bytes += f.id.size() + f.parent.size() + f.ts.size() + f.folder.size() + f.domain.size() + f.fsoIndex.size() +
               f.name.size() + 256;
      // The index is taken before the row is pushed, so the present size is the place the row is
      // about to get. It also has to come before the move, which empties `f.id`.
      all->byId.emplace_back(text::asciiLower(f.id), all->rows.size());
      all->rows.push_back(std::move(f));
    }
    // The first row of an ID wins, as a query by ID would find one of them.
    std::stable_sort(all->byId.begin(), all->byId.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return {all, bytes};
  });
}

// A parent without children gives null and not an empty list, so callers must check. The indexes
// point into `all` of the same tree.
const std::vector<size_t>* FolderTree::childrenOf(std::string_view parent) const {
  const std::string key = text::asciiLower(parent);
  auto it = std::lower_bound(children.begin(), children.end(), key,
                             [](const auto& e, const std::string& k) { return e.first < k; });
  return it != children.end() && it->first == key ? &it->second : nullptr;
}

std::shared_ptr<const FolderTree> folderTree(ScriptingContext& ctx, db::Connection& conn) {
  return cached<FolderTree>(ctx, conn, {"QW_Class"}, "folder-tree", [&]() -> Built<FolderTree> {
    auto tree = std::make_shared<FolderTree>();
    size_t bytes = 0;
    std::vector<std::pair<std::string, size_t>> parents;  // lower-case TN, index
    auto rs = conn.query("SELECT ID, FolderName, TJ, ChannelID, TN FROM QW_Class ORDER BY FolderOrder");
    for (; !rs->eof(); rs->moveNext()) {
      tree->all.push_back({rs->field(size_t{0}), rs->field(1), rs->field(2), rs->field(3)});
      // Here the node has already been pushed, so its index is the size less one.
      parents.emplace_back(text::asciiLower(rs->field(4).text()), tree->all.size() - 1);
      bytes += textBytes(rs->field(size_t{0})) + textBytes(rs->field(1)) + parents.back().first.size() + 160;
    }
    // Grouped by parent, each group in FolderOrder as the rows came.
    std::stable_sort(parents.begin(), parents.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Equal parents stand next to each other after the sort, so comparing with the last group is
    // enough. Rows with the parents B, A, b become (a,1), (b,0), (b,2), and then the groups a: {1}
    // and b: {0, 2}. The groups come out sorted, as the binary search in `childrenOf` requires.
    for (auto& [tn, index] : parents) {
      if (tree->children.empty() || tree->children.back().first != tn) tree->children.push_back({tn, {}});
      tree->children.back().second.push_back(index);
    }
    return {tree, bytes};
  });
}

// The rights come from the group's row, so both tables are named: a change to a group must reach
// its administrators even when their own rows stay the same.
std::shared_ptr<const AccountRow> account(ScriptingContext& ctx, db::Connection& conn, const Variant& adminId) {
  return cached<AccountRow>(
      ctx, conn, {"QW_Admin", "QW_AdminGroup"}, "account\n" + adminId.text(), [&]() -> Built<AccountRow> {
        auto row = std::make_shared<AccountRow>();
        // The left join keeps an administrator whose group does not exist: he is found, with null
        // in the group's four rights. An inner join would make his account look missing.
        auto rs = conn.query(
            "SELECT a.UserName, a.Locked, a.SuperTF, a.PassWord, g.PowerList, g.ArticlePower, g.PicturePower, "
            "g.DownLoadPower FROM QW_Admin a LEFT JOIN QW_AdminGroup g ON g.GroupID = a.GroupID WHERE a.AdminID = ?",
            {adminId});
        if (!rs->eof()) {
          row->found = true;
          row->userName = rs->field("UserName");
          row->locked = rs->field("Locked");
          row->superTF = rs->field("SuperTF");
          row->powerList = rs->field("PowerList");
          row->articlePower = rs->field("ArticlePower");
          row->picturePower = rs->field("PicturePower");
          row->downLoadPower = rs->field("DownLoadPower");
          row->credential = crypto::PasswordHash::fingerprint(rs->field("PassWord").text());
        }
        return {row, 256 + textBytes(row->userName) + textBytes(row->powerList) + row->credential.size()};
      });
}

// Works on the cache directly and not through `cached`, because the build may decide that its text
// must not be kept.
std::string keptText(ScriptingContext& ctx, db::Connection& conn, std::initializer_list<std::string_view> tables,
                     const std::string& key, const std::function<std::string(bool& keep)>& build, bool* kept) {
  auto& cache = db::StampedCache::instance();
  const db::ChangeStamps& now = stamps(ctx, conn);
  std::optional<uint64_t> stamp;
  // The stamp stays empty for a connection that may not use the cache, such as one inside a
  // transaction. Both the lookup and the store are then skipped, and the text is built at each
  // call.
  if (db::StampedCache::cacheable(conn)) stamp = now.of(tables);
  // The database name keeps equal keys of different site databases apart. Like the stamp, this is
  // a copy made before the build, which may itself call `stamps` and refresh what `now` refers to.
  const std::string fullKey = now.database() + '\n' + key;
  if (stamp)
    if (auto hit = cache.find(fullKey, *stamp)) {
      if (kept) *kept = true;
      // The cast is unchecked, so a key given to this function must not also be used for an entry
      // of another type.
      return *std::static_pointer_cast<const std::string>(hit);
    }
  bool keep = true;
  std::string text = build(keep);
  if (kept) *kept = keep;
  // The text is stored under the stamp read before the build. If a table changes while the text is
  // being built, the entry carries the older stamp and does not serve requests that have read the
  // newer one.
  if (stamp && keep) cache.store(fullKey, *stamp, std::make_shared<const std::string>(text), fullKey.size() + text.size());
  return text;
}

// Prepares both lookups so that neither scans the folder. If the date order has the IDs 5, 2, 9,
// their ranks are 0, 1, 2; sorted by ID they are 2, 5, 9 with the ranks 1, 0, 2. That gives
// prefixMax_ {1, 1, 2} and suffixMin_ {0, 0, 2}.
ArticleOrder::ArticleOrder(std::vector<std::pair<int64_t, Link>> byDate) {
  const size_t n = byDate.size();
  std::vector<std::pair<int64_t, size_t>> byId;  // row number, rank
  byId.reserve(n);
  links_.reserve(n);
  for (size_t rank = 0; rank < n; ++rank) {
    byId.emplace_back(byDate[rank].first, rank);
    // The sizes are added before the link is moved into `links_`, since the move leaves its texts
    // unspecified.
    bytes_ += byDate[rank].second.title.size() + byDate[rank].second.fname.size() + 96;
    links_.push_back(std::move(byDate[rank].second));
  }
  std::sort(byId.begin(), byId.end());
  ids_.resize(n);
  prefixMax_.resize(n);
  suffixMin_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    ids_[i] = byId[i].first;
    prefixMax_[i] = i == 0 ? byId[i].second : std::max(prefixMax_[i - 1], byId[i].second);
  }
  // Runs from the last index down to 0; testing before the decrement keeps the unsigned counter
  // from wrapping, and with no rows the body does not run.
  for (size_t i = n; i-- > 0;) suffixMin_[i] = i + 1 == n ? byId[i].second : std::min(suffixMin_[i + 1], byId[i].second);
}

// `nowId` need not be in the folder, as only its place among the row numbers counts. With the IDs
// 5, 2, 9 in date order, prev(9) looks at 2 and 5 and returns 2, the later of them by date.
const ArticleOrder::Link* ArticleOrder::prev(double nowId) const {
  // The rows below nowId: the last of them in date order.
  auto end = std::lower_bound(ids_.begin(), ids_.end(), nowId,
                              [](int64_t id, double now) { return static_cast<double>(id) < now; });
  // With no smaller row number there is no entry to read, and the index below would fall before
  // the start of the vector.
  if (end == ids_.begin()) return nullptr;
  return &links_[prefixMax_[static_cast<size_t>(end - ids_.begin()) - 1]];
}

// The mirror of `prev`: upper_bound skips `nowId` itself, and the smallest rank from there on
// wins. In the same example next(2) looks at 5 and 9 and returns 5.
const ArticleOrder::Link* ArticleOrder::next(double nowId) const {
  // The rows above nowId: the first of them in date order.
  auto begin = std::upper_bound(ids_.begin(), ids_.end(), nowId,
                                [](double now, int64_t id) { return now < static_cast<double>(id); });
  if (begin == ids_.end()) return nullptr;
  return &links_[suffixMin_[static_cast<size_t>(begin - ids_.begin())]];
}

namespace {

// The order of the folder `tid` of `table`, whose live rows are those `live`
// (SQL over the table's own columns) selects.
std::shared_ptr<const ArticleOrder> orderOf(ScriptingContext& ctx, db::Connection& conn, std::string_view table,
                                            std::string_view live, const std::string& tid) {
  const std::string name(table);
  // The table is part of the key because the same folder ID may be asked for in more than one of
  // the three tables.
  return cached<ArticleOrder>(ctx, conn, {table}, "order\n" + name + "\n" + text::asciiLower(tid),
                              [&]() -> Built<ArticleOrder> {
                                std::vector<std::pair<int64_t, ArticleOrder::Link>> rows;
                                // The table and the condition are joined into the statement as SQL
                                // text, so they must come from constants in the code; the folder
                                // ID is bound.
                                auto rs = conn.query("SELECT ID, Title, Fname FROM " + name +
                                                         " WHERE Tid = ? AND Verific = 1 AND " + std::string(live) +
                                                         " ORDER BY AddDate, ID",
                                                     {Variant(tid)});
                                for (; !rs->eof(); rs->moveNext())
                                  rows.emplace_back(rs->field(size_t{0}).int64(),
                                                    ArticleOrder::Link{rs->field(1).text(), rs->field(2).text()});
                                auto order = std::make_shared<const ArticleOrder>(std::move(rows));
                                return {order, order->bytes()};
                              });
}

}  // namespace

std::shared_ptr<const ArticleOrder> articleOrder(ScriptingContext& ctx, db::Connection& conn, const std::string& tid) {
  // An article whose DelTF is null counts as live, because COALESCE turns the null into 0. The
  // condition for the other two tables has no such step, so a null there leaves the row out.
  return orderOf(ctx, conn, "QW_Article", "COALESCE(DelTF, 0) <> 1", tid);
}

std::shared_ptr<const ArticleOrder> itemOrder(ScriptingContext& ctx, db::Connection& conn, std::string_view table,
                                              const std::string& tid) {
  // The name ends up in the SQL text, so it has to be one of these two. The assert checks this
  // only in builds without NDEBUG, and callers have to keep to it in the others.
  assert(table == "QW_Photo" || table == "QW_DownLoad");
  return orderOf(ctx, conn, table, "DelTF = 0", tid);
}

}  // namespace qw::common::sitecache
