/*
 * Approves, withdraws or deletes the comments named in CommentID and sends the browser back to the
 * list by script. It works in two passes: the first turns every entry into a number, the second
 * writes, so a bad last entry cannot leave earlier comments changed. The Kind given at
 * construction picks the statement.
 */
#include "cms/CommentAction.h"

#include <string>
#include <vector>

#include "cms/Comments.h"
#include "cms/ListPaging.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/text/Escape.h"

namespace qw::cms {

namespace {

bool wholeNumber(std::string_view s) {
  // Nine digits at most: 999999999 fits a 32-bit long, so std::stol cannot overflow.
  return !s.empty() && s.size() <= 9 && s.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

void CommentAction::render() {
  const CommentPages& pages = this->pages();
  if (!services().allowed(channel(), pages.right)) services().refuse(Services::Refusal::Back);

  const std::string list = trimmedText(Variant(services().requestValue("CommentID")));
  std::vector<long> keys;
  // A trailing comma counts as an empty entry and is refused: "5," gives "5", then "" at position
  // 2. The test for an empty list keeps that from yielding such an entry.
  for (size_t at = 0; !list.empty() && at <= list.size();) {
    size_t comma = std::min(list.find(',', at), list.size());
    const std::string entry = trimmedText(Variant(list.substr(at, comma - at)));
    if (!wholeNumber(entry)) services().alertBack("参数传递出错!");
    keys.push_back(std::stol(entry));
    at = comma + 1;
  }
  const std::string type = services().requestValue("VerificType");
  if (kind_ == Kind::Verific && type != "0" && type != "1") services().alertBack("参数传递出错!");

  for (long key : keys) {
    if (kind_ == Kind::Verific)
      db().execute("UPDATE QW_Comment SET Verific = ? WHERE ID = ? AND ChannelID = ?",
                   {Variant(type == "1" ? 1 : 0), Variant(key), Variant(channel())});
    else
      db().execute("DELETE FROM QW_Comment WHERE ID = ? AND ChannelID = ?", {Variant(key), Variant(channel())});
  }
  const std::string back = std::string(pages.listPage) + "?ClassID=" + text::urlEncode(services().requestValue("ClassID")) +
                           "&InfoID=" + text::urlEncode(services().requestValue("InfoID")) +
                           "&Page=" + std::to_string(requestedPage(field("Page")));
  write("<script language=\"JavaScript\">location.href='" + text::jsEncode(back) + "';</script>");
}

}  // namespace qw::cms
