// CollectPickers: names and option lists of the collector's pages
// (CollectCommon's GetTemplate, GetSpecialList, GetClassList and the
// Collect_Show* members forward here).
//
// Rules kept here:
// - Site rows are read on the connection given (the service object's own),
//   collection items on the caller's collector connection; values reach SQL
//   as bound parameters.
// - Names come back as plain text from the *Name lookups (the caller
//   escapes them where it writes them); in option lists and the ClassArr /
//   SpecialArr scripts every value from a row goes through its escaper.
// - A channel, template or item number that is not a number raises 13, as
//   the callers pass numbers from stored rows.
#pragma once

#include <string>
#include <string_view>

#include "host/core/Variant.h"

namespace qw {
class Services;
namespace db {
class Connection;
}
}  // namespace qw

namespace qw::collect {

class CollectPickers {
 public:
  static std::string templateOptions(db::Connection& site, long channel, const Variant& templateId);
  static std::string specialArrayScript(db::Connection& site, Services& services);
  static std::string classArrayScript(db::Connection& site, Services& services);
  static std::string channelName(db::Connection& site, long channel);
  static std::string channelOptions(db::Connection& site, long channel);
  static std::string className(db::Connection& site, long channel, std::string_view classId);
  static std::string specialName(db::Connection& site, long channel, std::string_view specialId);
  static std::string classOptions(db::Connection& site, long channel, std::string_view classId);
  static std::string specialSelect(db::Connection& site, long channel, std::string_view specialId);
  static std::string templateSelect(db::Connection& site, long channel, long templateType, long templateId);
  static std::string itemName(db::Connection& items, long itemId);
  static std::string itemSelect(db::Connection& items, long itemId);
};

}  // namespace qw::collect
