// The parse bound on any text: what it gives out nests no deeper than its
// depth once parsed, and is within its bounds, so that bounding it again
// changes nothing (no tag is made of what is left, no work is counted
// twice).
#include "cms/MarkupBudget.h"
#include "fuzz/FuzzTarget.h"
#include "tests/support/CleanMarkupCheck.h"

QW_FUZZ_TARGET(MarkupBudget) {
  const qw::cms::MarkupBudget::Bounded once = qw::cms::MarkupBudget::bound(input);
  const qw::cms::MarkupBudget::Bounded twice = qw::cms::MarkupBudget::bound(once.html);
  QW_FUZZ_CHECK(twice.html == once.html);
  QW_FUZZ_CHECK(!twice.overBudget);
  QW_FUZZ_CHECK(qw::test::parsedDepth(once.html) <= qw::cms::MarkupBudget::kMaxDepth + 2);  // + html and body
}
