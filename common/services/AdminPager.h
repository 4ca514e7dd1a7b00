// AdminPager: members of the service object Common that draw the paging bar
// of the administration lists: current page and page count, row count and
// page size, the four arrows and, on request, a jump list of all pages.
//
// Rules kept here:
// - The bar is made from the arguments alone: no request field, no database.
// - The links are written without quotes around them, as FileName, "?page=",
//   the page number and (for the parameter forms) "&" and the caller's
//   parameter string. Callers URL-encode every value they put into the file
//   name or the parameter string; the pager percent-encodes any blank,
//   quote, backquote or angle bracket left in them, so no caller text can
//   end the link early or open markup. Nothing else of the link changes.
// - A list of one page or none has no bar (empty text); so has a page size
//   that is not a positive number. A count or page size that is not a
//   number raises to the caller.
// Each member takes the late-bound arguments of the call; Common's member
// table forwards to these.
#pragma once

#include <string>

#include "common/services/Common.h"

namespace qw::common {

class AdminPager {
 public:
  explicit AdminPager(Common& c) : c_(c) {}

  Variant ShowPage(Args a);
  Variant ShowPagePara(Args a);
  Variant ShowPageParamter(Args a);

  // The bar for the six leading arguments of the members; `parameters` is
  // the parameter string, or nullptr for links that carry the page alone.
  static std::string bar(Args a, const std::string* parameters);

 private:
  Common& c_;
};

}  // namespace qw::common
