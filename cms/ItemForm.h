// Controls the channels' item forms share (the article, picture and
// download add and edit forms): check boxes, the quick picks and the
// dictionary lists of keywords, authors and origins, the template list and
// the rank list. Every value is escaped for where it stands; `form` is the
// form's name in the page ("NewsForm", "PictureForm").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qw::db {
class Connection;
}

namespace qw::cms {

// A check box `name` (value 1) followed by its caption, both in one label
// (a click on the caption ticks the box).
std::string formCheckbox(const char* name, const char* caption, bool on, bool disabled = false,
                         const char* click = nullptr, bool red = false);

// Quick picks: names between 【 and 】 that write themselves into the field
// `box`: the `fixed` names, then `admin` in red (when not empty), then
// `value` when it is none of `skip`.
std::string quickPicks(std::string_view form, std::string_view box, const std::vector<std::string>& fixed,
                       const std::string& admin, const std::string& value, const std::vector<std::string>& skip);

// A dictionary list `selectName` of the first column of `sql`'s rows (a
// constant query): a blank and a red "清空" option first; a choice goes into
// the field `target`, or, with `target` null, is added to the keywords box
// through InsertKeyWords.
std::string dictionaryList(db::Connection& db, const char* sql, std::string_view form, const char* selectName,
                           const char* target, int width);

// The content-page templates of `channel` as options, `selected` marked;
// the one option `none` (value 0) when the channel has none.
std::string templateOptions(db::Connection& db, int channel, long selected, std::string_view none);

// The list "rank" of the five star ranks, `rank` marked.
std::string rankList(std::string_view rank);

}  // namespace qw::cms
