// ItemAddress: the public address of an item's page, the folder address the
// label functions give ("QW_Common.RefreshFunction", member GetFolderPath
// with the folder ID and False) followed by the item's file name.
//
// The label-function component is created on first use, late bound through
// the request's Server, and each folder's address is asked once per request
// (a search page lists many items of few folders). When the component or
// its member cannot answer, the address is "" and the failure goes to the
// server log: the pages then show the title without a link rather than
// failing the visitor's request.
//
// One object serves one page request; not thread-safe.
#pragma once

#include <map>
#include <string>

#include "host/core/Variant.h"

namespace qw {
class PageComponent;
}

namespace qw::site {

class ItemAddress {
 public:
  explicit ItemAddress(PageComponent& page) : page_(page) {}
  // The folder's address ("" when unknown).
  std::string folder(const std::string& tid);
  // The item's page: the folder's address and `fname`; "" when the folder's
  // address is unknown.
  std::string item(const std::string& tid, const std::string& fname);

 private:
  PageComponent& page_;
  Variant functions_;
  bool failed_ = false;
  std::map<std::string, std::string> folders_;
};

}  // namespace qw::site
