// Comments: the table of the comment moderation pages of each channel (the
// list, the view, the approval and the delete page), one row per channel:
// its right, pages, list script and captions. The pages (CommentMain,
// CommentView, CommentAction) are written once over a row; the item table
// and its key and folder columns come from the channel descriptor.
//
// Comment keys and filters: a comment key is a whole number; the list's
// filters ClassID and InfoID are lists of keys separated by commas,
// "0" (or, for ClassID, blanks) meaning no filter.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cms/Channel.h"

namespace qw::cms {

struct CommentPages {
  int channel;
  std::string_view right;        // "QWA10018"
  std::string_view listPage;     // "Article_CommentMain.asp"
  std::string_view viewPage, verificPage, deletePage;
  std::string_view listScript;   // "../Common/ArticleCommentFunction.JS" (loaded after the shared CommentFunction.JS)
  std::string_view homeCaption;  // "文章首页": the list's first button
  std::string_view homePage;     // "Article_Main.asp"
  std::string_view backTitle;    // "回文章管理中心"
  std::string_view itemCaption;  // "文章标题": the view's item row
  std::string_view itemButton;   // "查看文章"
  std::string_view titleColumn;  // the item's title column
};

// The pages of `channel`; raises 5 for a channel that has none.
const CommentPages& commentPages(int channel);

// A filter list as the requests carry it (quotes already removed): the
// keys, or none for no filter. `blanksFilter` false: a list of blanks only
// means no filter (ClassID); true: it is one key (InfoID).
std::vector<std::string> commentFilter(std::string_view list, bool blanksFilter);
// The prepared form the list writes for its client script: "0", or the
// keys each in single quotes, joined by commas.
std::string preparedFilter(const std::vector<std::string>& keys);

}  // namespace qw::cms
