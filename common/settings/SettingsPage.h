// SettingsPage: what the pages of the console's system section share.
//
// OnStartPage keeps the request's page objects and creates the page's own
// "QW_Common.Common" through the host (so it shares this request); pages
// that edit a row also take a connection from Common.Conn, which OnEndPage
// closes. Execute runs render().
//
// Rules kept here:
// - A page tests its right before it reads or changes anything; refuse()
//   sends the toolbar frame back, shows Common's no-permission alert and ends
//   the response, so nothing behind the test runs.
// - A save says it succeeded only when the row was stored: storeRow() tells
//   whether the update went through, and failSave() answers a failure.
// - A number field that does not hold a number stores nothing: the save
//   names the fields that failed and the browser goes back to the form with
//   the values as typed.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/com/Dispatch.h"
#include "host/page/ScriptingContext.h"

namespace qw::db {
class Connection;
class Recordset;
}  // namespace qw::db

namespace qw::common {

class SettingsPage : public Dispatch {
 public:
  const MemberTable& members() const override;
  void OnStartPage(ScriptingContext& ctx) override;
  void OnEndPage() override;

  // The script that sends the console's toolbar frame back one step.
  static constexpr std::string_view kToolbarBack =
      "<script>parent.frames['BottomFrame'].location.href='javascript:history.back()';</script>";

  // "12", "-3": an optional sign and digits, within [min, max].
  static bool isWholeNumber(std::string_view text, long min, long max);
  // A decimal number such as "0.5", ".5" or "2".
  static bool isDecimal(std::string_view text);

 protected:
  explicit SettingsPage(bool takesConnection) : takesConnection_(takesConnection) {}

  // Writes the page.
  virtual void render() = 0;

  qw::Request& request() { return ctx().Request(); }
  qw::Response& response() { return ctx().Response(); }
  qw::Server& server() { return ctx().Server(); }
  void write(std::string_view text) { response().Write(text); }

  const Variant& common() const { return common_; }
  // The page's connection; raises when the page took none.
  db::Connection& db();

  // Common.ReturnPowerResult(0, code).
  bool allowed(std::string_view code);
  // The refusal of the system pages; ends the response.
  [[noreturn]] void refuse();
  // A request value without quotes (Common.G).
  std::string field(std::string_view name);
  // A configuration field as text (Common.GetConfig).
  std::string config(std::string_view name);

  // Opens `sql` as an updatable recordset (keyset, optimistic) on the
  // page's connection.
  std::shared_ptr<db::Recordset> openRow(const std::string& sql, const std::vector<Variant>& params = {});
  // Writes the pending edit of `rs`; false (and the edit dropped) when the
  // database refused it.
  static bool storeRow(db::Recordset& rs);
  // Alerts `message` and sends the browser back to the form; ends the
  // response.
  [[noreturn]] void failSave(const std::string& message);
  // The message for number fields that failed, by their captions.
  static std::string numberMessage(const std::vector<std::string>& captions);

  // Member-table entries for pages that extend the table.
  Variant MOnStartPage(Args a);
  Variant MOnEndPage(Args a);
  Variant MExecute(Args a);

 private:
  ScriptingContext& ctx();

  bool takesConnection_;
  ScriptingContext* ctx_ = nullptr;
  Variant common_;
  Variant conn_;
};

}  // namespace qw::common
