// The content cleaner on any text: it only cuts (what it returns is the
// input with runs of it cut out, every byte left in order), and what it
// returns is clean (reading it again cuts nothing).
#include "cms/ContentCleaner.h"
#include "fuzz/FuzzTarget.h"

namespace {

bool keptInOrder(std::string_view kept, std::string_view input) {
  size_t at = 0;
  for (char c : kept) {
    at = input.find(c, at);
    if (at == std::string_view::npos) return false;
    ++at;
  }
  return true;
}

}  // namespace

QW_FUZZ_TARGET(ContentCleaner) {
  const std::string cleaned = qw::cms::ContentCleaner::clean(input);
  QW_FUZZ_CHECK(cleaned.size() <= input.size());
  QW_FUZZ_CHECK(keptInOrder(cleaned, input));
  QW_FUZZ_CHECK(qw::cms::ContentCleaner::clean(cleaned) == cleaned);
}
