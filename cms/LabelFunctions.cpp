/*
 * Keeps a constant table of 32 labels with their ordered parameter names and looks a label up
 * without regard to letter case. The arrays come first, the rows of kFunctions point at them, and
 * the two functions at the end give out the whole table or one row. The lookup compares the
 * characters in place, so it makes no folded copy of a name and allocates no memory. Arrays and
 * rows live as long as the program, so a returned pointer or view does not expire.
 */
#include "cms/LabelFunctions.h"

#include <strings.h>

namespace qw::cms {

namespace {

using P = std::string_view;

// These arrays are ordered lists, not sets, and must not be sorted: OpenType is place 5 here but
// place 8 in the next array.
constexpr P kGetLocation[] = {"Bold", "StartTag", "NavType", "Nav", "OpenType", "TitleCss"};
constexpr P kGetAnnounceList[] = {
    "AnnounceType", "OWidth", "OHeight", "Width", "Height", "Speed", "ShowStyle", "OpenType", "ListNumber",
    "TitleLen", "ShowAuthor", "ContentLen", "NavType", "Nav", "TitleCss"
};
constexpr P kGetLinkList[] = {
    "FolderID", "LinkType", "ShowStyle", "LogoWidth", "LogoHeight", "ListNumber", "TitleLen", "ColNumber"
};
// Eight names, as many as kGetLinkList, yet ColNumber is the only one the two share.
constexpr P kGetArticleNavigation[] = {
    "ChannelID", "TypeFlag", "NavType", "Nav", "SplitPic", "ColNumber", "OpenType", "TitleCss"
};
// NavType and Nav, places 12 and 13, come before MoreLinkType and MoreLink, places 14 and 15;
// kGetPictureList writes the MoreLink pair first.
constexpr P kGetArticleList[] = {
    "FolderID", "IncludeSubClass", "ShowClassName", "OpenType", "ArticleProperty", "ArticleListNumber",
    "RowHeight", "TitleLen", "ArticleSort", "ColNumber", "ShowPicFlag", "NavType", "Nav", "MoreLinkType",
    "MoreLink", "SplitPic", "DateRule", "DateAlign", "TitleCss", "DateCss"
};
// FolderCss, MenuBgType and MenuBg stand near the front, after ColNumber; in kGetCirPictureList
// they are the last three names.
constexpr P kGetCirArticleList[] = {
    "ColNumber", "FolderCss", "MenuBgType", "MenuBg", "ShowClassName", "OpenType", "ArticleListNumber",
    "RowHeight", "TitleLen", "ArticleSort", "NavType", "Nav", "MoreLinkType", "MoreLink", "SplitPic",
    "DateRule", "DateAlign", "TitleCss", "ShowPicFlag"
};
// Five arrays open with PerPageNumber, and none of them has a FolderID or a MoreLink.
constexpr P kGetLastArticleList[] = {
    "PerPageNumber", "RowHeight", "ShowClassName", "OpenType", "TitleLen", "ArticleSort", "IncludeSubClass",
    "ShowPicFlag", "NavType", "Nav", "SplitPic", "DateRule", "DateAlign", "TitleCss", "DateCss"
};
// PicWidth and PicHeight are places 3 and 4 here, but 2 and 3 in kGetSpecialSlideArticle, where
// one name leads instead of two.
constexpr P kGetSlideArticle[] = {
    "FolderID", "IncludeSubClass", "PicWidth", "PicHeight", "ArticleListNumber", "OpenType", "ShowTitle",
    "ShowPicFlag", "TitleLen", "TitleCss", "ChangeTime"
};
constexpr P kGetPicArticleList[] = {
    "FolderID", "IncludeSubClass", "PicWidth", "PicHeight", "OpenType", "ShowTitle", "ArticleProperty",
    "PicStyle", "ContentLen", "TitleLen", "PicArticleNumber", "ArticleSort", "ColNumber", "TitleCss"
};
// MarqueeBgcolor stands between DateRule and TitleCss, at place 13.
constexpr P kGetMarqueeArticle[] = {
    "FolderID", "IncludeSubClass", "MarqueeWidth", "MarqueeHeight", "MarqueeSpeed", "MarqueeDirection",
    "OpenType", "ArticleSort", "TitleLen", "MarqueeStyle", "MarqueeArticleNumber", "DateRule",
    "MarqueeBgcolor", "TitleCss", "DateCss"
};
constexpr P kGetStripArticle[] = {
    "FolderID", "IncludeSubClass", "ColNumber", "OpenType", "StripArticleNumber", "RowHeight", "TitleLen",
    "NavType", "Nav", "SplitPic", "TitleCss"
};
// ChannelID leads three arrays: this one, kGetArticleNavigation and kGetCorrelativeDownLoad.
constexpr P kGetCorrelativeArticle[] = {
    "ChannelID", "CorrelativeArticleNumber", "RowHeight", "TitleLen", "ColNumber", "OpenType", "NavType",
    "Nav", "SplitPic", "DateRule", "DateAlign", "TitleCss"
};
constexpr P kGetArticleTotalSpecialList[] = {
    "FolderID", "OpenType", "SpecialListNumber", "RowHeight", "TitleLen", "ColNumber", "NavType", "Nav",
    "MoreLinkType", "MoreLink", "SplitPic", "DateRule", "DateAlign", "TitleCss", "DateCss"
};
constexpr P kGetCirChannelSpecialList[] = {
    "ColNumber", "FolderCss", "MenuBgType", "MenuBg", "SpecialListNumber", "RowHeight", "TitleLen", "OpenType",
    "NavType", "Nav", "MoreLinkType", "MoreLink", "SplitPic", "DateRule", "DateAlign", "TitleCss", "DateCss"
};
// TitleLen comes before RowHeight here, places 3 and 4; the two special-list arrays above have
// RowHeight first.
constexpr P kGetLastChannelSpecialList[] = {
    "PerPageNumber", "OpenType", "TitleLen", "RowHeight", "NavType", "Nav", "SplitPic", "DateRule",
    "DateAlign", "TitleCss", "DateCss"
};
// Five arrays open with SpecialID, and none of them has FolderID or IncludeSubClass.
constexpr P kGetSpecialArticleList[] = {
    "SpecialID", "ShowClassName", "OpenType", "ArticleListNumber", "RowHeight", "TitleLen", "ArticleSort",
    "ColNumber", "ShowPicFlag", "NavType", "Nav", "MoreLinkType", "MoreLink", "SplitPic", "DateRule",
    "DateAlign", "TitleCss", "DateCss"
};
// Holds 13 names, as does the next array, so the count cannot tell a mix-up of the two.
constexpr P kGetLastSpecialArticle[] = {
    "PerPageNumber", "RowHeight", "ShowClassName", "OpenType", "TitleLen", "ArticleSort", "NavType", "Nav",
    "SplitPic", "DateRule", "DateAlign", "TitleCss", "DateCss"
};
constexpr P kGetSpecialPicArticleList[] = {
    "SpecialID", "PicWidth", "PicHeight", "OpenType", "ShowTitle", "ArticleProperty", "PicStyle", "ContentLen",
    "TitleLen", "PicArticleNumber", "ArticleSort", "ColNumber", "TitleCss"
};
constexpr P kGetSpecialMarqueeArticle[] = {
    "SpecialID", "MarqueeWidth", "MarqueeHeight", "MarqueeSpeed", "MarqueeDirection", "OpenType",
    "ArticleSort", "TitleLen", "MarqueeStyle", "MarqueeArticleNumber", "DateRule", "MarqueeBgcolor",
    "TitleCss", "DateCss"
};
constexpr P kGetSpecialSlideArticle[] = {
    "SpecialID", "PicWidth", "PicHeight", "ArticleListNumber", "OpenType", "ShowTitle", "ShowPicFlag",
    "TitleLen", "TitleCss", "ChangeTime"
};
constexpr P kGetSpecialStripArticle[] = {
    "SpecialID", "ColNumber", "OpenType", "StripArticleNumber", "RowHeight", "TitleLen", "NavType", "Nav",
    "SplitPic", "TitleCss"
};
// TitleCss is place 15, before the date names at 19 and 20; in kGetArticleList it comes after
// DateRule and DateAlign.
constexpr P kGetPictureList[] = {
    "FolderID", "IncludeSubClass", "PicWidth", "PicHeight", "OpenType", "PictureProperty", "PicStyle",
    "ContentLen", "TitleLen", "PictureNumber", "PictureSort", "MoreLinkType", "MoreLink", "ColNumber",
    "TitleCss", "NavType", "Nav", "SplitPic", "DateRule", "DateAlign"
};
// ColNumber and ColNum both belong here, at places 12 and 19; neither is a spare spelling to be
// removed.
constexpr P kGetCirPictureList[] = {
    "PicWidth", "PicHeight", "OpenType", "PictureProperty", "PicStyle", "ContentLen", "TitleLen",
    "PictureNumber", "PictureSort", "MoreLinkType", "MoreLink", "ColNumber", "TitleCss", "NavType", "Nav",
    "SplitPic", "DateRule", "DateAlign", "ColNum", "FolderCss", "MenuBgType", "MenuBg"
};
// Only places 1 and 9 differ from kGetStripPicture: PerPageNumber instead of FolderID, and
// PictureSort instead of PictureNumber.
constexpr P kGetLastPictureList[] = {
    "PerPageNumber", "IncludeSubClass", "PicWidth", "PicHeight", "OpenType", "PicStyle", "ContentLen",
    "TitleLen", "PictureSort", "ColNumber", "TitleCss", "NavType", "Nav", "SplitPic", "DateRule", "DateAlign"
};
constexpr P kGetSlidePicture[] = {
    "FolderID", "IncludeSubClass", "PicWidth", "PicHeight", "PictureListNumber", "OpenType", "ShowTitle",
    "TitleLen", "TitleCss", "ChangeTime"
};
// Two sizes occur: MarqueeWidth and MarqueeHeight at places 5 and 6, PicWidth and PicHeight at 9
// and 10.
constexpr P kGetMarqueePicture[] = {
    "FolderID", "IncludeSubClass", "MarqueeDirection", "PictureSort", "MarqueeWidth", "MarqueeHeight",
    "OpenType", "ShowTitle", "PicWidth", "PicHeight", "MarqueeSpeed", "PicPictureNumber", "TitleLen",
    "TitleCss"
};
constexpr P kGetStripPicture[] = {
    "FolderID", "IncludeSubClass", "PicWidth", "PicHeight", "OpenType", "PicStyle", "ContentLen", "TitleLen",
    "PictureNumber", "ColNumber", "TitleCss", "NavType", "Nav", "SplitPic", "DateRule", "DateAlign"
};
constexpr P kGetCorrelativePicture[] = {
    "CorrelativePictureNumber", "ColNumber", "PicWidth", "PicHeight", "OpenType", "PicStyle", "ContentLen",
    "TitleLen", "TitleCss", "NavType", "Nav", "SplitPic", "DateRule", "DateAlign"
};
// Place 11 is ShowStyle, where kGetArticleList has ShowPicFlag.
constexpr P kGetDownLoadList[] = {
    "FolderID", "IncludeSubClass", "ShowClassName", "OpenType", "DownLoadProperty", "DownLoadListNumber",
    "RowHeight", "TitleLen", "DownLoadSort", "ColNumber", "ShowStyle", "NavType", "Nav", "MoreLinkType",
    "MoreLink", "SplitPic", "DateRule", "DateAlign", "TitleCss", "DateCss"
};
constexpr P kGetCirDownLoadList[] = {
    "ColNumber", "FolderCss", "MenuBgType", "MenuBg", "ShowClassName", "OpenType", "DownLoadListNumber",
    "RowHeight", "TitleLen", "DownLoadSort", "NavType", "Nav", "MoreLinkType", "MoreLink", "SplitPic",
    "DateRule", "DateAlign", "TitleCss", "DateCss"
};
constexpr P kGetLastDownLoadList[] = {
    "PerPageNumber", "RowHeight", "ShowClassName", "OpenType", "TitleLen", "DownLoadSort", "IncludeSubClass",
    "ShowStyle", "NavType", "Nav", "SplitPic", "DateRule", "DateAlign", "TitleCss", "DateCss"
};
// No DateCss follows TitleCss, so this array stops at 12 names.
constexpr P kGetCorrelativeDownLoad[] = {
    "ChannelID", "CorrelativeDownLoadNumber", "RowHeight", "TitleLen", "ColNumber", "OpenType", "NavType",
    "Nav", "SplitPic", "DateRule", "DateAlign", "TitleCss"
};

// A row stores views of a name and of an array, not copies, and the parameter count comes from the
// array's own length: kGetLinkList gives 8. The rows are searched from the top.
constexpr LabelFunction kFunctions[] = {
    {"GetLocation", kGetLocation},
    {"GetAnnounceList", kGetAnnounceList},
    {"GetLinkList", kGetLinkList},
    {"GetArticleNavigation", kGetArticleNavigation},
    {"GetArticleList", kGetArticleList},
    {"GetCirArticleList", kGetCirArticleList},
    {"GetLastArticleList", kGetLastArticleList},
    {"GetSlideArticle", kGetSlideArticle},
    {"GetPicArticleList", kGetPicArticleList},
    {"GetMarqueeArticle", kGetMarqueeArticle},
    {"GetStripArticle", kGetStripArticle},
    {"GetCorrelativeArticle", kGetCorrelativeArticle},
    {"GetArticleTotalSpecialList", kGetArticleTotalSpecialList},
    {"GetCirChannelSpecialList", kGetCirChannelSpecialList},
    {"GetLastChannelSpecialList", kGetLastChannelSpecialList},
    {"GetSpecialArticleList", kGetSpecialArticleList},
    {"GetLastSpecialArticle", kGetLastSpecialArticle},
    {"GetSpecialPicArticleList", kGetSpecialPicArticleList},
    {"GetSpecialMarqueeArticle", kGetSpecialMarqueeArticle},
    {"GetSpecialSlideArticle", kGetSpecialSlideArticle},
    {"GetSpecialStripArticle", kGetSpecialStripArticle},
    {"GetPictureList", kGetPictureList},
    {"GetCirPictureList", kGetCirPictureList},
    {"GetLastPictureList", kGetLastPictureList},
    {"GetSlidePicture", kGetSlidePicture},
    {"GetMarqueePicture", kGetMarqueePicture},
    {"GetStripPicture", kGetStripPicture},
    {"GetCorrelativePicture", kGetCorrelativePicture},
    {"GetDownLoadList", kGetDownLoadList},
    {"GetCirDownLoadList", kGetCirDownLoadList},
    {"GetLastDownLoadList", kGetLastDownLoadList},
    {"GetCorrelativeDownLoad", kGetCorrelativeDownLoad},
};

}  // namespace

// The view covers the same rows that labelFunction points into, so a looked-up pointer can be
// compared with the address of a row in it.
std::span<const LabelFunction> labelFunctions() { return kFunctions; }

// The length test must come first, because strncasecmp looks at no more than name.size()
// characters: without it "Get" would match the first row, GetLocation. It also settles an empty
// name, which has no row of its length. The explicit length matters too, since a string_view need
// not end in a zero character. "GETLINKLIST" has 11 characters like "GetLinkList", compares equal
// and gives the third row.
const LabelFunction* labelFunction(std::string_view name) {
  for (const LabelFunction& f : kFunctions)
    if (f.name.size() == name.size() && strncasecmp(f.name.data(), name.data(), name.size()) == 0) return &f;
  // Reached when no row has both the length and the letters, as for "GetLinkList " with its 12
  // characters.
  return nullptr;
}

}  // namespace qw::cms
