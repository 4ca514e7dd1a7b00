/*
 * Filters a text byte by byte against kList, keeping the order of the rest.
 */
#include "common/services/UnsafeChars.h"

namespace qw::common {

std::string UnsafeChars::remove(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text)
    if (kList.find(ch) == std::string_view::npos) out += ch;
  return out;
}

}  // namespace qw::common
