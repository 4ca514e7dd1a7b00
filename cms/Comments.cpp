/*
 * Holds the comment page settings of channels 1 to 3 and converts the list filters. commentFilter
 * cuts a request's text into keys, and preparedFilter writes such keys in quoted form for the
 * client script; an empty key list means no filter to both.
 */
#include "cms/Comments.h"

#include "host/core/Error.h"
#include "host/core/StringFunctions.h"

namespace qw::cms {

namespace {

// Filled by position, so each row must follow the member order of CommentPages; two swapped texts
// would still compile.
constexpr CommentPages kPages[] = {
    {1, "QWA10018", "Article_CommentMain.asp", "Article_CommentView.asp", "Article_CommentVerific.asp",
     "Article_CommentDel.asp", "../Common/ArticleCommentFunction.JS", "文章首页", "Article_Main.asp", "回文章管理中心",
     "文章标题", "查看文章", "Title"},
    {2, "QWP10018", "Picture_CommentMain.asp", "Picture_CommentView.asp", "Picture_CommentVerific.asp",
     "Picture_CommentDel.asp", "../Common/PictureCommentFunction.JS", "图片首页", "Picture_Main.asp", "回图片管理中心",
     "图片名称", "查看图片", "Title"},
    {3, "QWD10018", "Down_CommentMain.asp", "Down_CommentView.asp", "Down_CommentVerific.asp",
     "Down_CommentDel.asp", "../Common/DownCommentFunction.JS", "下载首页", "Down_Main.asp", "回下载管理中心",
     "下载名称", "查看下载", "Title"},
};

}  // namespace

const CommentPages& commentPages(int channel) {
  for (const CommentPages& p : kPages)
    if (p.channel == channel) return p;
  throw Error(5, "commentPages", "no comment pages for channel " + std::to_string(channel));
}

std::vector<std::string> commentFilter(std::string_view list, bool blanksFilter) {
  std::vector<std::string> keys;
  const std::string trimmed = trimmedText(Variant(std::string(list)));
  if (list.empty() || (!blanksFilter && trimmed.empty()) || list == "0") return keys;
  // Entries are kept untrimmed, even empty ones: "3,,5" gives "3", "" and "5".
  for (size_t at = 0; at <= list.size();) {
    size_t comma = std::min(list.find(',', at), list.size());
    keys.emplace_back(list.substr(at, comma - at));
    at = comma + 1;
  }
  return keys;
}

std::string preparedFilter(const std::vector<std::string>& keys) {
  if (keys.empty()) return "0";
  std::string out;
  // Keys 3 and 5 become '3','5'. Nothing is escaped here; the caller encodes the result for its
  // script.
  for (const std::string& k : keys) out += (out.empty() ? "'" : ",'") + k + "'";
  return out;
}

}  // namespace qw::cms
