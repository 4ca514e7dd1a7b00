/*
 * Serves one page of a list in which folders, if there are some, come before items. The
 * constructor turns the query into one of three conditions (a folder, a folder with a verification
 * state, or a search), keeps its text and parameters, and counts both kinds. rows() reuses that
 * condition and the counts to split a position between folders and items, so both counts must be
 * set before it runs.
 */
#include "cms/ChannelList.h"

#include <algorithm>

#include "cms/KeyList.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/db/SqlText.h"

namespace qw::cms {

namespace {

// Shared by the count and the page query, so both see the same folders; its two parameters are the
// channel number and the parent folder, in that order.
constexpr const char* kFolderWhere = " FROM QW_Class WHERE ChannelID = ? AND TN = ?";

}  // namespace

ChannelList::ChannelList(db::Connection& db, const Channel& channel, ListQuery query)
    : db_(db), channel_(channel), q_(std::move(query)) {
  const bool browsing = q_.keyWord.empty() && !q_.verific;
  itemWhere_ = " FROM " + std::string(channel_.itemTable) + " WHERE DelTF = 0";
  // The verification filter wins over a keyword when both are given.
  if (q_.verific) {
    itemWhere_ += " AND " + std::string(channel_.folderColumn) + " = ? AND Verific = ?";
    itemParams_ = {Variant(q_.folderId), Variant(*q_.verific)};
  } else if (browsing) {
    itemWhere_ += " AND " + std::string(channel_.folderColumn) + " = ?";
    itemParams_ = {Variant(q_.folderId)};
  } else {
    // The range test also guards the index into searchColumns.
    if (q_.searchType >= 0 && q_.searchType <= 4) {
      std::string columns(channel_.searchColumns[q_.searchType]), condition;
      const std::string pattern = "%" + db::likeEscaped(q_.keyWord) + "%";  // "%" and "_" literal
      // Splits the column list at "|": "A|B" gives "A LIKE ? ... OR B LIKE ? ...", with the
      // pattern bound once per column. For the last column bar is npos, and substr cuts the
      // oversized length at the end of the text.
      for (size_t from = 0;;) {
        size_t bar = columns.find('|', from);
        condition += (condition.empty() ? "" : " OR ") + columns.substr(from, bar - from) + " LIKE ? ESCAPE '\\'";
        itemParams_.emplace_back(pattern);
        if (bar == std::string::npos) break;
        from = bar + 1;
      }
      // The parentheses keep the ORs together; without them DelTF = 0 would bind to the first
      // column's test alone.
      itemWhere_ += " AND (" + condition + ")";
    }
    if (q_.from && q_.to) {
      itemWhere_ += " AND AddDate >= ? AND AddDate <= ?";
      itemParams_.push_back(*q_.from);
      itemParams_.push_back(*q_.to);
    }
  }
  // In the other two modes folders_ stays 0, so rows() starts with items at once.
  if (browsing)
    folders_ = db_.query(std::string("SELECT COUNT(*)") + kFolderWhere, {Variant(channel_.number), Variant(q_.folderId)})
                   ->field(0)
                   .lng();
  items_ = db_.query("SELECT COUNT(*)" + itemWhere_, itemParams_)->field(0).lng();
}

std::vector<ListRow> ChannelList::rows(long long offset, long long count) {
  std::vector<ListRow> out;
  if (offset < folders_) {
    auto rs = db_.query(std::string("SELECT ID, TN, FolderName, Creater, CreateDate") + kFolderWhere +
                            " ORDER BY CreateDate DESC, ID LIMIT ? OFFSET ?",
                        {Variant(channel_.number), Variant(q_.folderId), Variant(count), Variant(offset)});
    for (; !rs->eof(); rs->moveNext()) {
      ListRow r;
      r.folder = true;
      r.id = rs->field(0).text();
      r.parent = rs->field(1).text();
      r.title = r.subTitle = rs->field(2).text();
      r.input = rs->field(3).text();
      r.date = rs->field(4).text();
      out.push_back(std::move(r));
    }
  }
  // A page may straddle both kinds: with 5 folders, offset 0 and count 20, 5 rows are folders and
  // 15 places are left for items.
  const long long left = count - static_cast<long long>(out.size());
  if (left <= 0 || items_ == 0) return out;
  // The page's keys first, from the index alone (the offset walks index
  // entries, not rows), then those rows.
  // A page in the older half is walked to from the oldest end, so no
  // offset walks more than half the list.
  const long long skip = offset > folders_ ? offset - folders_ : 0;
  if (skip >= items_) return out;
  // Cutting take to the rows that remain keeps the offset from the oldest end at 0 or more. With
  // 100 items, skip 70 and take 20, the offset is 100 - 70 - 20 = 10.
  const long long take = std::min(left, items_ - skip);
  const bool fromOldest = skip > items_ / 2;
  std::vector<Variant> params = itemParams_;
  // LIMIT and OFFSET stand last in the statement, so their values follow those of the condition.
  params.emplace_back(take);
  params.emplace_back(fromOldest ? items_ - skip - take : skip);
  std::vector<Variant> ids;
  for (auto keys = db_.query("SELECT ID" + itemWhere_ +
                                 (fromOldest ? " ORDER BY AddDate, ID LIMIT ? OFFSET ?"
                                             : " ORDER BY AddDate DESC, ID DESC LIMIT ? OFFSET ?"),
                             params);
       !keys->eof(); keys->moveNext())
    ids.push_back(keys->field(0));
  // The rows were read oldest first; reversing them restores newest first within the page.
  if (fromOldest) std::reverse(ids.begin(), ids.end());
  if (ids.empty()) return out;
  auto rs = db_.query("SELECT ID, " + std::string(channel_.keyColumn) + ", " + std::string(channel_.folderColumn) +
                          ", " + std::string(channel_.listColumns) + " FROM " + std::string(channel_.itemTable) +
                          " WHERE ID IN (" + placeholders(ids.size()) + ")",
                      ids);
  std::vector<ListRow> items(ids.size());
  for (; !rs->eof(); rs->moveNext()) {
    // An IN query promises no order, so each row is put in the slot its ID has in ids.
    size_t at = 0;
    while (at < ids.size() && ids[at].lng() != rs->field(0).lng()) ++at;
    if (at == ids.size()) continue;
    ListRow& r = items[at];
    r.id = rs->field(1).text();
    r.parent = rs->field(2).text();
    r.title = rs->field(3).text();
    r.subTitle = rs->field(4).text();
    r.input = rs->field(5).text();
    r.date = rs->field(6).text();
    r.picture = rs->field(7).isNull() ? 0 : rs->field(7).lng();
    r.verific = rs->field(8).isNull() ? 0 : rs->field(8).lng();
    // The five marks are fields 9 to 13, so listColumns must name eleven columns, fields 3 to 13,
    // in the order read here.
    for (int i = 0; i < 5; ++i) r.marks[i] = rs->field(9 + i).isNull() ? 0 : rs->field(9 + i).lng();
  }
  // A slot stays empty when its row was gone by the second query; such slots are dropped, and the
  // page is then shorter than asked.
  for (ListRow& r : items)
    if (!r.id.empty()) out.push_back(std::move(r));
  return out;
}

}  // namespace qw::cms
