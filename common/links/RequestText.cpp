/*
 * Copies the text character by character, dropping quotes and keeping the order.
 */
#include "common/links/RequestText.h"

namespace qw::common {

std::string RequestText::withoutQuotes(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != '"' && c != '\'') out += c;
  return out;
}

}  // namespace qw::common
