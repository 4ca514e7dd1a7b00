/*
 * Splits the text at its single @ and tests each side by its own character rules. Letters and
 * digits are compared as ASCII ranges, so no locale matters and a byte of a multi-byte character
 * refuses the text.
 */
#include "website/public/MailAddress.h"

namespace qw::site {

namespace {

bool letterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool localPart(std::string_view s) {
  if (s.empty() || s.front() == '.' || s.back() == '.') return false;
  for (char c : s)
    if (!letterOrDigit(c) && c != '.' && c != '_' && c != '%' && c != '+' && c != '-') return false;
  return true;
}

bool domain(std::string_view s) {
  int labels = 0;
  while (true) {
    size_t dot = s.find('.');
    // With no dot left, npos makes the label the whole rest. "b.cn." ends in an empty label and
    // fails.
    std::string_view label = s.substr(0, dot);
    if (label.empty() || label.front() == '-' || label.back() == '-') return false;
    for (char c : label)
      if (!letterOrDigit(c) && c != '-') return false;
    ++labels;
    if (dot == std::string_view::npos) break;
    s.remove_prefix(dot + 1);
  }
  return labels >= 2;
}

}  // namespace

bool isMailAddress(std::string_view text) {
  if (text.size() > 50) return false;
  size_t at = text.find('@');
  if (at == std::string_view::npos || text.find('@', at + 1) != std::string_view::npos) return false;
  return localPart(text.substr(0, at)) && domain(text.substr(at + 1));
}

}  // namespace qw::site
