/*
 * Parses page numbers and fits them to a list's rows, keeping no state.
 */
#include "cms/ListPaging.h"

#include <cassert>

namespace qw::cms {

long requestedPage(std::string_view text, long absent) {
  if (text.empty()) return absent;
  // Nine digits fit a 32-bit long, so n cannot overflow.
  if (text.size() > 9) return 1;
  long n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 1;
    n = n * 10 + (c - '0');
  }
  return n;
}

long shownPage(long requested, long total, long size) {
  assert(size > 0);
  long long page = requested < 1 ? 1 : requested;
  if ((page - 1) * size > total) page = (total + size - 1) / size;
  if (page != 1 && (page - 1) * size >= total) page = 1;
  // Zero rows make the last page (0 + 19) / 20 = 0.
  return page < 1 ? 1 : static_cast<long>(page);
}

}  // namespace qw::cms
