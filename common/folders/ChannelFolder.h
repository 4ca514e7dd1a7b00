// ChannelFolder: the page component ("QW_Common.ChannelFolder") that adds and
// edits the channel folders (rows of QW_Class) of the article, picture and
// download channels.
//
// It has no page of its own: the channels' folder pages call
// GetAddChannelFolder and GetEditFolder, and the website's folder save pages
// call ChannelFolderAddSave. Every member writes its whole answer into the
// response. Rules kept here and in the helper classes:
// - Every member that reads or changes a row tests the right first; a
//   request without a login is refused before any row is read, so a visitor
//   learns nothing about which IDs exist.
// - Values from the request reach SQL only as bound parameters; every value
//   written into markup or script goes through its escaper.
// - One connection per request, taken from Common.Conn in OnStartPage and
//   closed in OnEndPage if still open.
#pragma once

#include <string>
#include <string_view>

#include "host/com/Dispatch.h"
#include "host/page/ScriptingContext.h"

namespace qw::db {
class Connection;
}

namespace qw::common {

class ChannelFolder : public Dispatch {
 public:
  const MemberTable& members() const override;
  std::string_view className() const override { return "ChannelFolder"; }
  void OnStartPage(ScriptingContext& ctx) override;
  void OnEndPage() override;

  Variant GetAddChannelFolder(Args a);
  Variant ChannelFolderAddSave(Args a);
  Variant GetEditFolder(Args a);

  // What the helper classes share of the request.
  ScriptingContext& context();
  qw::Request& request() { return context().Request(); }
  qw::Response& response() { return context().Response(); }
  const Variant& common() const { return common_; }
  db::Connection& db();
  void write(std::string_view text) { response().Write(text); }
  // Trimmed text of a request field (combined lookup).
  std::string field(std::string_view name);
  // Trimmed text of a posted form field.
  std::string formField(std::string_view name);
  // True when somebody is logged in (Session "Name" not empty).
  bool loggedIn();
  // Common.ReturnPowerResult(channel, code).
  bool allowed(long channel, std::string_view code);
  // The standard refusal (an alert, then the popup closes); ends the response.
  [[noreturn]] void refuse();
  // Closes the connection if it is open.
  void closeConn();

 private:
  Variant MOnStartPage(Args a);
  Variant MOnEndPage(Args a);

  ScriptingContext* ctx_ = nullptr;
  Variant common_;
  Variant conn_;
};

}  // namespace qw::common
