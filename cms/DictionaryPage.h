// DictionaryPage: markup the dictionary and comment pages share (the head
// of a console list page, a page of rows read from the database).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace qw::cms {

// The head of a console page in GB2312: `title`, the style sheet `css`,
// the script block `script` (markup the caller built and escaped; "" for
// none), then the client scripts `scripts` (page constants).
std::string consoleHead(std::string_view title, std::string_view css, std::string_view script,
                        std::initializer_list<std::string_view> scripts);

// The opening body tag of a selectable console list.
inline constexpr std::string_view kListBody =
    "<body scroll=\"no\" topmargin=\"0\" leftmargin=\"0\" onclick=\"SelectElement();\" onkeydown=\"GetKeyDown();\" "
    "onselectstart=\"return false;\">\n";

// The LIMIT/OFFSET clause of page `page` (1-based) of `size` rows.
std::string pageClause(long page, long size);

}  // namespace qw::cms
