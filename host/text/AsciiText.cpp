/*
 * Changes case, compares, trims, searches and replaces on raw bytes, with no locale involved. The
 * prefix and suffix tests rest on equalsNoCase, and replaceAll finds its hits through findText.
 */
#include "host/text/AsciiText.h"

#include <string.h>

namespace qw::text {

std::string asciiLower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return out;
}

std::string asciiUpper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

namespace {

char foldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

}  // namespace

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (foldAscii(a[i]) != foldAscii(b[i])) return false;
  return true;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  // The size test comes first so that the slice has exactly the prefix's length.
  return s.size() >= prefix.size() && equalsNoCase(s.substr(0, prefix.size()), prefix);
}

bool endsWithNoCase(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && equalsNoCase(s.substr(s.size() - suffix.size()), suffix);
}

std::string_view trimWhitespace(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

size_t findText(std::string_view s, std::string_view needle, size_t from) {
  // Keeps s.size() - from below from wrapping around; from == s.size() is still allowed.
  if (from > s.size()) return std::string_view::npos;
  if (needle.empty()) return from;
  const void* hit = ::memmem(s.data() + from, s.size() - from, needle.data(), needle.size());
  return hit ? static_cast<size_t>(static_cast<const char*>(hit) - s.data()) : std::string_view::npos;
}

// `s` is only read until the final move, so `from` and `to` may view parts of it. Replacing "aa"
// by "b" in "aaa" hits at 0, resumes at 2 and gives "ba" with count 1.
size_t replaceAll(std::string& s, std::string_view from, std::string_view to) {
  if (from.empty()) return 0;
  size_t pos = 0, count = 0;
  std::string out;
  for (size_t hit; (hit = findText(s, from, pos)) != std::string::npos; pos = hit + from.size(), ++count) {
    // Reserved at the first hit, so a text without one costs no allocation.
    if (count == 0) out.reserve(s.size());
    out.append(s, pos, hit - pos);
    out.append(to);
  }
  if (count == 0) return 0;
  out.append(s, pos, std::string::npos);
  s = std::move(out);
  return count;
}

}  // namespace qw::text
