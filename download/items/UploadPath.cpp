/*
 * Joins the month's upload folder as text from the clock; nothing here creates the folder.
 */
#include "download/items/UploadPath.h"

#include <cstdio>

#include "host/core/DateFunctions.h"

namespace qw::download {

std::string uploadPath(std::string_view channelFolder, std::string_view kind) {
  // Read once, so year and month belong to the same instant: two readings around New Year could
  // join 2025 with 01.
  const Variant now = Now();
  char month[8];
  std::snprintf(month, sizeof month, "%02d", static_cast<int>(Month(now).lng()));
  return std::string(channelFolder) + "/" + std::string(kind) + "/" + std::to_string(Year(now).lng()) + month + "/";
}

}  // namespace qw::download
