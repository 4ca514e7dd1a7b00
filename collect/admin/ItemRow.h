// ItemRow: a collection item as the wizard pages read and check it: the
// row by name, the key of a request, the channel the wizard may aim at
// and the folder lookup the saves share.
//
// Rules kept here:
// - Only the article channel may receive collected articles (the runs
//   write article rows): the picker offers it alone and the saves accept
//   it alone.
// - A folder is found only within the posted channel, so a stale or
//   hand-made form cannot file articles in another channel's folder.
// - LoginPass is read sealed, as stored; nothing here opens it.
// One object per request; not thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/core/Variant.h"
#include "host/db/NameMap.h"

namespace qw::db {
class Connection;
}

namespace qw::collect {

class ItemRow {
 public:
  static constexpr long kArticleChannel = 1;

  // The item `id` read whole; false when there is none.
  bool load(db::Connection& items, long id);
  std::string text(std::string_view column) const;
  const Variant& value(std::string_view column) const;
  // A whole number; 0 for Null, empty or not one.
  long number(std::string_view column) const;

  // The key in a request value: a whole number, or nullopt.
  static std::optional<long> key(std::string_view text);
  // The channel options: the first "---请选择系统模块---" (value 0,
  // selected), then the article channel when it may receive collected
  // articles, selected when chosen; "-------" when it may not.
  static std::string channelOptions(db::Connection& site, long chosen);
  // Whether `channel` (a request's text) may receive collected articles.
  static bool channelAccepted(db::Connection& site, std::string_view channel);
  // The Folder of the folder `classId` of `channel`; nullopt when the
  // channel has no such folder.
  static std::optional<std::string> folder(db::Connection& site, long channel, std::string_view classId);

 private:
  db::RowValues values_;
};

}  // namespace qw::collect
