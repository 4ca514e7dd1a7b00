// LabelStore: the table QW_Label as the pages that write labels see it —
// the cleaning and the tests a posted label passes, and the reads and
// writes of one kind of label. AddLabelSave works on function labels
// (LabelType 0), LabelAdd on free labels (LabelType 1).
//
// Rules kept here:
// - A posted name is trimmed and loses every double quote and apostrophe;
//   it is stored as the reference "{LB_" + name + "}". The description is
//   trimmed and loses its apostrophes; the content is trimmed. The folder
//   is taken as posted ("" means the top, "0").
// - The tests run in order: empty name, empty content, a name another label
//   of either kind has (both kinds share one set of names), then the
//   folder, which must be "0" or a folder of the store's own kind. The
//   pages write nothing before all have passed.
// - A store reads and updates only rows of its own kind: a page for free
//   labels cannot reach a function label by its ID, nor the reverse.
// - LabelType and OrderID (1) are set by the insert and never change;
//   AddDate is the time of the last insert or edit.
// - Every value reaches SQL as a bound parameter.
//
// A store borrows the page's connection and service facade for the
// request and keeps nothing else.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qw {
class Services;
}
namespace qw::db {
class Connection;
}

namespace qw::tmpl {

struct PostedLabel {
  std::string name;  // cleaned, without "{LB_" and "}"
  std::string description;
  std::string content;
  std::string folderId;
  long flag = 0;  // the browser icon's code
};

struct StoredLabel {
  std::string id;
  std::string name;  // without "{LB_" and "}"
  std::string description;
  std::string content;
  std::string folderId;
};

class LabelStore {
 public:
  // `labelType` is 0 or 1 (asserted).
  LabelStore(db::Connection& db, Services& services, int labelType);

  static PostedLabel clean(std::string_view name, std::string_view description, std::string_view content,
                           std::string_view folderId, long flag);
  // "{LB_" + name + "}", and back: every "{LB_" and every "}" removed.
  static std::string reference(std::string_view name);
  static std::string bareName(std::string_view stored);

  enum class Fault { None, EmptyName, EmptyContent, NameTaken, UnknownFolder };
  // The first test the label fails; `ownId` is the row being edited (its
  // own name is no duplicate).
  Fault check(const PostedLabel& label, const std::string& ownId = {});
  // The alert text of a fault ("" for None).
  static const char* message(Fault fault);

  // The row of this kind with that ID; nullopt for none (or another kind).
  std::optional<StoredLabel> find(const std::string& id);
  // Inserts the label with a new ID, which it returns.
  std::string insert(const PostedLabel& label);
  // Rewrites name, description, content, icon code and folder of the row
  // of this kind with that ID, and its AddDate.
  void update(const std::string& id, const PostedLabel& label);

 private:
  db::Connection& db_;
  Services& services_;
  int type_;
};

}  // namespace qw::tmpl
