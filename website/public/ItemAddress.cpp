/*
 * Turns a folder ID into an address by asking a late-bound component once per folder and
 * remembering the answer, an empty one included. The first error sets a flag, and from then on
 * even folders already remembered give an empty address.
 */
#include "website/public/ItemAddress.h"

#include "host/core/Error.h"
#include "host/page/PageComponent.h"

namespace qw::site {

std::string ItemAddress::folder(const std::string& tid) {
  if (tid.empty() || failed_) return {};
  auto found = folders_.find(tid);
  if (found != folders_.end()) return found->second;
  std::string address;
  try {
    if (functions_.isEmpty()) functions_ = Variant(page_.server().CreateObject("QW_Common.RefreshFunction"));
    address = qw::call(functions_, "GetFolderPath", tid, false).text();
  } catch (const Error& e) {
    // One failure is enough to know: the component cannot give addresses.
    failed_ = true;
    page_.response().AppendToLog("GetFolderPath failed: " + e.description());
    return {};
  }
  folders_.emplace(tid, address);
  return address;
}

std::string ItemAddress::item(const std::string& tid, const std::string& fname) {
  // A file name without its folder would be read as a relative link, so it is dropped too.
  std::string f = folder(tid);
  return f.empty() ? std::string() : f + fname;
}

}  // namespace qw::site
