/*
 * Orders names by comparing them byte by byte with ASCII capitals folded to lower case, so "Tid"
 * and "TID" are one key in a NameMap.
 */
#include "host/db/NameMap.h"

#include <algorithm>

namespace qw::db {

namespace {

unsigned char lowerByte(char c) {
  auto u = static_cast<unsigned char>(c);
  return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + 32) : u;
}

}  // namespace

bool NameLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return lowerByte(x) < lowerByte(y); });
}

}  // namespace qw::db
