// RunValues: the checks and pieces of state that every chained publishing
// run reads from its address (counters, start time, folder lists) and the
// elapsed time its end page shows. Plain functions, no state.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Variant.h"

namespace qw::common::publishing {

// A whole number of 0 or more; "" is `fallback`; anything else nullopt.
std::optional<long long> wholeNumber(std::string_view s, std::optional<long long> fallback);
// A plain decimal number: an optional "-", digits, an optional fraction.
bool plainNumber(std::string_view s);
// The IDs of a FolderID list (" 'a', 'b'"): entries split at commas, blanks
// and single quotes taken off, empty entries dropped. Values to bind.
std::vector<Variant> folderIds(std::string_view list);
// "?, ?, ?" for `n` bound values.
std::string placeholders(size_t n);
// The seconds since midnight now, as text.
std::string secondsNow();
// The seconds since `start` (a checked number), a day added when the run
// crossed midnight, cut to four characters ("12.3", "123.").
std::string elapsedText(std::string_view start);

}  // namespace qw::common::publishing
