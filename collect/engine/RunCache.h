// RunCache: a collection run's working data between its requests, as the
// run pages read and write it through ClsCache.
//
// Entry names: "tumex" + the folder of the page's SCRIPT_NAME (trimmed,
// lower case, up to its last "/", every "/" and "\" as "_") + the word
// ("items", "filters", "Historys", "collectest", "contentview", "news");
// ClsCache adds the request's folder. Every write cleans the entry first
// and stores an expiry 1000 minutes ahead. An entry counts as present only
// when ClsCache reports it valid and gives a value of the expected shape
// (an expired one reads as missing).
//
// The repeat test reads the history through a HistoryIndex kept beside the
// "Historys" entry (an Application value of the same folder), so an address
// is looked up, not searched for, and the index is built once per history.
// One run at a time per folder: a new start replaces the entries.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "collect/engine/HistoryIndex.h"
#include "host/core/Variant.h"
#include "host/page/ScriptingContext.h"

namespace qw::db {
class Connection;
}

namespace qw::collect {

class ClsCache;

class RunCache {
 public:
  // The run's values as one step reads them.
  struct Values {
    Variant items;      // rows array, or Empty
    Variant filters;    // rows array, or Empty
    Variant histories;  // rows array, or Empty
    bool test = false;
    bool preview = false;
  };

  explicit RunCache(ScriptingContext& ctx);

  const std::string& prefix() const { return prefix_; }

  // Reads the five run entries ("news" apart).
  Values load();
  // Replaces an entry (clean, then add when `value` is not Empty).
  void store(std::string_view word, const Variant& value);
  // An entry's value when present, else Empty.
  Variant read(std::string_view word);
  // Empties the entries named, in order.
  void clean(std::initializer_list<std::string_view> words);
  // The index of the history rows `histories` (built when the one kept
  // beside the entry is for other rows).
  std::shared_ptr<const HistoryIndex> historyIndex(const Variant& histories);

  // The rows of every QW_History row (NewsUrl, Title, CollecDate, Result),
  // or Empty when there is none; read on `items` (the collector database).
  static Variant historyRows(db::Connection& items);

 private:
  ScriptingContext& ctx_;
  std::shared_ptr<ClsCache> cache_;
  std::string prefix_;
};

}  // namespace qw::collect
