/*
 * Picks names that do not clash when something is copied: copyNamePattern gives the search that
 * collects possible earlier copies, copyName reads their numbers and takes the next, and
 * freeDirectoryName tries suffixes against a caller's test.
 */
#include "cms/CopyName.h"

#include <cctype>

#include "host/db/SqlText.h"

namespace qw::cms {

namespace {
constexpr std::string_view kCopy = "复制";
}

std::string copyName(std::string_view original, const std::vector<std::string>& candidates) {
  long highest = -1;
  for (const std::string& c : candidates) {
    // The length test comes first so that prefix and suffix cannot overlap and the subtraction
    // below cannot wrap.
    if (c.size() < kCopy.size() + original.size() || c.compare(0, kCopy.size(), kCopy) != 0 ||
        c.compare(c.size() - original.size(), original.size(), original) != 0)
      continue;
    std::string_view middle(c);
    middle = middle.substr(kCopy.size(), c.size() - kCopy.size() - original.size());
    long n = -1;
    if (middle == " ") {
      n = 0;
    } else if (middle.size() >= 4 && middle.front() == '(' && middle.substr(middle.size() - 2) == ") ") {
      std::string_view digits = middle.substr(1, middle.size() - 3);
      // Nine digits at most keep std::stol and the later plus one within a 32-bit long.
      bool whole = !digits.empty() && digits.size() <= 9;
      for (char ch : digits) whole = whole && std::isdigit(static_cast<unsigned char>(ch));
      if (whole) n = std::stol(std::string(digits));
    }
    if (n > highest) highest = n;
  }
  if (highest < 0) return std::string(kCopy) + " " + std::string(original);
  return std::string(kCopy) + "(" + std::to_string(highest + 1) + ") " + std::string(original);
}

std::string copyNamePattern(std::string_view original) {
  return std::string(kCopy) + "%" + db::likeEscaped(original);
}

std::string freeDirectoryName(std::string_view name, const std::function<bool(const std::string&)>& taken) {
  std::string candidate(name);
  // Ends only when taken returns false.
  for (long n = 1; taken(candidate); ++n) candidate = std::string(name) + "_" + std::to_string(n);
  return candidate;
}

}  // namespace qw::cms
