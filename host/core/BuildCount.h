// BuildCount: how many pages this process has built (rendered and handed
// to the site writer, whether or not their files changed), for the
// operator's report and the benchmarks; a page left unbuilt because its
// record still holds is not counted. Thread-safe.
#pragma once

namespace qw {

void countPageBuilt();
unsigned long long pagesBuilt();

}  // namespace qw
