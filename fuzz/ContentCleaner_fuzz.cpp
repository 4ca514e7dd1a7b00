// The content cleaner on any text: what it writes holds only allow-listed
// tags and attributes (read back with a parser and lexically, see
// CleanMarkupCheck.h), none of the forms that must never come out (a list
// of the check's own, not the cleaner's), and cleaning it again changes
// nothing.
#include "cms/ContentCleaner.h"
#include "fuzz/FuzzTarget.h"
#include "tests/support/CleanMarkupCheck.h"

QW_FUZZ_TARGET(ContentCleaner) {
  const std::string cleaned = qw::cms::ContentCleaner::clean(input);
  QW_FUZZ_CHECK(qw::test::notAllowListed(cleaned).empty());
  QW_FUZZ_CHECK(qw::test::neverWritten(cleaned).empty());
  QW_FUZZ_CHECK(qw::cms::ContentCleaner::clean(cleaned) == cleaned);
}
