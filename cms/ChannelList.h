// ChannelList: the list query of a channel's browser ("Article_Main.asp"
// and its twins): one folder's sub-folders and items, folders first and
// each kind newest first; or the items of every folder that a search
// finds (a keyword's "%" and "_" match themselves); or one folder's verified or unverified items. The database counts
// and pages the rows (LIMIT/OFFSET over an index in the list's order): a
// page never reads the rows before it.
//
// Column names come from the channel's row of the descriptor; request
// values reach SQL only bound. Not thread-safe state: none (pure functions
// over the caller's connection).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cms/Channel.h"
#include "host/core/Variant.h"

namespace qw::db {
class Connection;
}

namespace qw::cms {

struct ListQuery {
  std::string folderId = "0";
  std::string keyWord;             // a search when not empty
  long searchType = 0;             // 0-4 look in the channel's columns; any other: no text condition
  std::optional<Variant> from, to;  // a search's date range: AddDate >= from and <= to
  std::optional<long> verific;     // the verification filter of a folder
};

// One row of the list, a folder or an item, in the browser's list layout.
struct ListRow {
  bool folder = false;
  std::string id, parent, title, subTitle, input, date;
  long picture = 0, verific = 0;
  long marks[5] = {0, 0, 0, 0, 0};  // Recommend, Popular, Strip, Rolls, Slide
};

class ChannelList {
 public:
  ChannelList(db::Connection& db, const Channel& channel, ListQuery query);
  // The folders and items of the list.
  long long folders() const { return folders_; }
  long long total() const { return folders_ + items_; }
  // `count` rows from position `offset` (0-based) of the list.
  std::vector<ListRow> rows(long long offset, long long count);

 private:
  db::Connection& db_;
  const Channel& channel_;
  ListQuery q_;
  std::string itemWhere_;
  std::vector<Variant> itemParams_;
  long long folders_ = 0, items_ = 0;
};

}  // namespace qw::cms
