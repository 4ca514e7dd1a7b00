// SettingsForm: what the pages of the console's system section do alike
// beyond the page kit: their refusal, the row they edit, the checks of
// their number fields and the answer to a failed save.
//
// A page holds one for its request (`SettingsForm form_{*this};`); it
// borrows the page and lives no longer than it.
//
// Rules kept here:
// - refuse() sends the toolbar frame back, then shows the no-permission
//   alert and ends the response, so nothing behind the rights test runs.
// - A save says it succeeded only when the row was stored: storeRow() tells
//   whether the update went through, and failSave() answers a failure.
// - A number field that does not hold a number stores nothing: the save
//   names the fields that failed (numberMessage) and the browser goes back
//   to the form with the values as typed.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Variant.h"

namespace qw {
class PageComponent;
}
namespace qw::db {
class Recordset;
}

namespace qw::common {

class SettingsForm {
 public:
  explicit SettingsForm(PageComponent& page) : page_(page) {}

  // "12", "-3": an optional sign and digits, within [min, max].
  static bool isWholeNumber(std::string_view text, long min, long max);
  // A decimal number such as "0.5", ".5" or "2".
  static bool isDecimal(std::string_view text);
  // The message for number fields that failed, by their captions.
  static std::string numberMessage(const std::vector<std::string>& captions);
  // Writes the pending edit of `rs`; false (and the edit dropped) when the
  // database refused it.
  static bool storeRow(db::Recordset& rs);

  // The refusal of the system pages; ends the response.
  [[noreturn]] void refuse();
  // A request value without quotes, as the settings store it (the service
  // object's G: neither trimmed nor otherwise changed).
  std::string value(std::string_view name);
  // True when the form was posted with Action = `action`: the pages save
  // on POST only, never for an address with the fields in its query.
  bool posted(std::string_view action);
  // Opens `sql` as an updatable recordset (keyset, optimistic) on the
  // page's connection.
  std::shared_ptr<db::Recordset> openRow(const std::string& sql, const std::vector<Variant>& params = {});
  // Alerts `message` and sends the browser back to the form; ends the
  // response.
  [[noreturn]] void failSave(std::string_view message);

 private:
  PageComponent& page_;
};

}  // namespace qw::common
