// TemplateStore: the rows of QW_Template as the template pages read and
// change them, over the page's own connection.
//
// Rules kept here:
// - A default's scope is every row of type 0 for type 0, and the rows of
//   one type and one channel for every other type; making a row the default
//   clears every other default of its scope in the same statement.
// - One row per file: fileTaken compares TemplateFileName as the column
//   does (without regard to case).
// - A default is never deleted here (the home page must keep a template);
//   a general page (type 9) is fetched by key and its flag does not count.
// - Every value reaches SQL as a bound parameter.
// The store borrows the connection; it must not outlive it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/core/Variant.h"

namespace qw::db {
class Connection;
}

namespace qw::tmpl {

struct TemplateRow {
  long id = 0;
  std::string name;
  long type = 0;
  long channel = 0;
  bool isDefault = false;
  std::string fileName;
  std::string fsoFileName;
  std::string content;
};

// What is written by an add or an edit.
struct TemplateFields {
  std::string name;
  long type = 0;
  long channel = 0;
  std::string fileName;
  std::string fsoFileName;
  std::string content;
};

class TemplateStore {
 public:
  explicit TemplateStore(db::Connection& db) : db_(db) {}

  // A whole number from a request: raises 13 (type mismatch) for text that
  // is empty, not a number, not whole or beyond 32 bits.
  static long number(std::string_view text);

  std::optional<TemplateRow> find(long id);
  // Whether a row other than `exceptId` names `fileName`.
  bool fileTaken(std::string_view fileName, long exceptId = 0);
  // Whether the scope of (type, channel) has a default.
  bool scopeHasDefault(long type, long channel);
  // Inserts a row (AddDate now; the default when its scope has none yet).
  void add(const TemplateFields& f);
  // Updates a row (LastModifyTime now, AddDate now when empty); IsDefault
  // stays as it is.
  void update(long id, const TemplateFields& f);
  // Makes `row` the one default of its stored scope.
  void makeDefault(const TemplateRow& row);

  enum class Removal { Deleted, RefusedDefault, Missing };
  Removal removeUnlessDefault(long id);
  // Deletes the templates of a comma-separated ID list one at a time, in
  // order, defaults refused; an empty list deletes nothing. An ID that is
  // not a whole number raises (13) and leaves the IDs before it deleted.
  struct ListRemoval {
    int deleted = 0;
    int refusedDefaults = 0;
  };
  ListRemoval removeList(std::string_view ids);

 private:
  db::Connection& db_;
};

}  // namespace qw::tmpl
