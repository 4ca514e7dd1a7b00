/*
 * Holds the parameter names of 32 labels as constant arrays and finds a label's row by its name.
 * Each array is wrapped by one row of kLabelFunctions, which pairs it with the label name.
 * labelFunctions gives out the whole table as a view, while labelFunction walks it and gives out a
 * pointer to one row. The table never changes while the program runs, so those views and pointers
 * can be kept. A new label needs its array first, then a row at the place where it should be
 * tried.
 */
#include "cms/LabelDispatch.h"

#include <string>

#include "host/text/CaseFold.h"

namespace qw::cms {

namespace {

// Parameter names of each label, in the order the label writes them.
constexpr std::string_view kGetLocation[] = {"Bold", "StartTag", "NavType", "Nav", "OpenType", "TitleCss"};
// Two size pairs stand side by side: OWidth and OHeight at places 2 and 3, Width and Height at 4
// and 5. Swapping them would still give 15 names, so the count alone does not show it.
constexpr std::string_view kGetAnnounceList[] = {"AnnounceType", "OWidth",     "OHeight",  "Width",      "Height",
                                                 "Speed",        "ShowStyle",  "OpenType", "ListNumber", "TitleLen",
                                                 "ShowAuthor",   "ContentLen", "NavType",  "Nav",        "TitleCss"};
// The only array without TitleCss; its eight places end with ColNumber.
constexpr std::string_view kGetLinkList[] = {"FolderID",   "LinkType",   "ShowStyle", "LogoWidth",
                                             "LogoHeight", "ListNumber", "TitleLen",  "ColNumber"};
// Begins with ChannelID, not FolderID. ColNumber and OpenType come after Nav here, while
// kGetArticleList has both before NavType.
constexpr std::string_view kGetArticleNavigation[] = {"ChannelID", "TypeFlag",  "NavType",  "Nav",
                                                      "SplitPic",  "ColNumber", "OpenType", "TitleCss"};
// A name added in the middle moves every later one: put before NavType, now place 12, it makes
// NavType place 13.
constexpr std::string_view kGetArticleList[] = {
    "FolderID",          "IncludeSubClass", "ShowClassName", "OpenType",     "ArticleProperty",
    "ArticleListNumber", "RowHeight",       "TitleLen",      "ArticleSort",  "ColNumber",
    "ShowPicFlag",       "NavType",         "Nav",           "MoreLinkType", "MoreLink",
    "SplitPic",          "DateRule",        "DateAlign",     "TitleCss",     "DateCss"};
// Takes no FolderID, IncludeSubClass or DateCss. ShowPicFlag is last, at place 19, not just before
// NavType as in kGetArticleList.
constexpr std::string_view kGetCirArticleList[] = {
    "ColNumber", "FolderCss", "MenuBgType",  "MenuBg",   "ShowClassName", "OpenType",     "ArticleListNumber",
    "RowHeight", "TitleLen",  "ArticleSort", "NavType",  "Nav",           "MoreLinkType", "MoreLink",
    "SplitPic",  "DateRule",  "DateAlign",   "TitleCss", "ShowPicFlag"};
// PerPageNumber comes first and there is no FolderID; IncludeSubClass is seventh, although it is
// second in kGetArticleList.
constexpr std::string_view kGetLastArticleList[] = {"PerPageNumber", "RowHeight",   "ShowClassName",   "OpenType",
                                                    "TitleLen",      "ArticleSort", "IncludeSubClass", "ShowPicFlag",
                                                    "NavType",       "Nav",         "SplitPic",        "DateRule",
                                                    "DateAlign",     "TitleCss",    "DateCss"};
// ChangeTime closes the three slide arrays and appears in no other array.
constexpr std::string_view kGetSlideArticle[] = {"FolderID",          "IncludeSubClass", "PicWidth",  "PicHeight",
                                                 "ArticleListNumber", "OpenType",        "ShowTitle", "ShowPicFlag",
                                                 "TitleLen",          "TitleCss",        "ChangeTime"};
// PicArticleNumber sits at place 11, after ContentLen and TitleLen, whereas kGetSlideArticle has
// its ArticleListNumber at place 5.
constexpr std::string_view kGetPicArticleList[] = {
    "FolderID", "IncludeSubClass", "PicWidth", "PicHeight",        "OpenType",    "ShowTitle", "ArticleProperty",
    "PicStyle", "ContentLen",      "TitleLen", "PicArticleNumber", "ArticleSort", "ColNumber", "TitleCss"};
// DateRule is place 12 and DateCss place 15, with no DateAlign at all, so the run of date names in
// kGetArticleList does not fit here.
constexpr std::string_view kGetMarqueeArticle[] = {
    "FolderID",       "IncludeSubClass", "MarqueeWidth", "MarqueeHeight", "MarqueeSpeed",         "MarqueeDirection",
    "OpenType",       "ArticleSort",     "TitleLen",     "MarqueeStyle",  "MarqueeArticleNumber", "DateRule",
    "MarqueeBgcolor", "TitleCss",        "DateCss"};
// ColNumber is third, ahead of OpenType, and there are no date names: 11 places in all.
constexpr std::string_view kGetStripArticle[] = {
    "FolderID", "IncludeSubClass", "ColNumber", "OpenType", "StripArticleNumber", "RowHeight", "TitleLen", "NavType",
    "Nav",      "SplitPic",        "TitleCss"};
// Only place 2 differs from kGetCorrelativeDownLoad. DateRule and DateAlign come without DateCss,
// which leaves 12 names.
constexpr std::string_view kGetCorrelativeArticle[] = {"ChannelID", "CorrelativeArticleNumber",
                                                       "RowHeight", "TitleLen",
                                                       "ColNumber", "OpenType",
                                                       "NavType",   "Nav",
                                                       "SplitPic",  "DateRule",
                                                       "DateAlign", "TitleCss"};
// RowHeight and TitleLen are places 4 and 5; kGetLastChannelSpecialList has the two the other way
// round.
constexpr std::string_view kGetArticleTotalSpecialList[] = {
    "FolderID",     "OpenType", "SpecialListNumber", "RowHeight", "TitleLen",  "ColNumber", "NavType", "Nav",
    "MoreLinkType", "MoreLink", "SplitPic",          "DateRule",  "DateAlign", "TitleCss",  "DateCss"};
// OpenType follows TitleLen at place 8, although it is second in the special-list arrays above and
// below.
constexpr std::string_view kGetCirChannelSpecialList[] = {
    "ColNumber", "FolderCss", "MenuBgType", "MenuBg",       "SpecialListNumber", "RowHeight", "TitleLen",
    "OpenType",  "NavType",   "Nav",        "MoreLinkType", "MoreLink",          "SplitPic",  "DateRule",
    "DateAlign", "TitleCss",  "DateCss"};
// The shortest of the three special-list arrays, with 11 names: it has neither ColNumber nor the
// MoreLinkType and MoreLink pair.
constexpr std::string_view kGetLastChannelSpecialList[] = {"PerPageNumber", "OpenType", "TitleLen", "RowHeight",
                                                           "NavType",       "Nav",      "SplitPic", "DateRule",
                                                           "DateAlign",     "TitleCss", "DateCss"};
// SpecialID replaces the first two names of kGetArticleList and ArticleProperty is left out, so 20
// names become 18 in otherwise the same order.
constexpr std::string_view kGetSpecialArticleList[] = {
    "SpecialID",   "ShowClassName", "OpenType",    "ArticleListNumber", "RowHeight", "TitleLen",
    "ArticleSort", "ColNumber",     "ShowPicFlag", "NavType",           "Nav",       "MoreLinkType",
    "MoreLink",    "SplitPic",      "DateRule",    "DateAlign",         "TitleCss",  "DateCss"};
// This is kGetLastArticleList without IncludeSubClass and ShowPicFlag: 15 - 2 = 13 names, and
// NavType moves from place 9 to 7.
constexpr std::string_view kGetLastSpecialArticle[] = {
    "PerPageNumber", "RowHeight", "ShowClassName", "OpenType",  "TitleLen", "ArticleSort", "NavType",
    "Nav",           "SplitPic",  "DateRule",      "DateAlign", "TitleCss", "DateCss"};
// This array and the next three put SpecialID in place of FolderID and IncludeSubClass and keep
// the order of their folder counterparts, so each is one name shorter: 13 here against 14 in
// kGetPicArticleList.
constexpr std::string_view kGetSpecialPicArticleList[] = {
    "SpecialID",  "PicWidth", "PicHeight",        "OpenType",    "ShowTitle", "ArticleProperty", "PicStyle",
    "ContentLen", "TitleLen", "PicArticleNumber", "ArticleSort", "ColNumber", "TitleCss"};
// After the first name each place is one lower than in kGetMarqueeArticle: DateRule is 11 here and
// 12 there.
constexpr std::string_view kGetSpecialMarqueeArticle[] = {
    "SpecialID", "MarqueeWidth", "MarqueeHeight",        "MarqueeSpeed", "MarqueeDirection", "OpenType", "ArticleSort",
    "TitleLen",  "MarqueeStyle", "MarqueeArticleNumber", "DateRule",     "MarqueeBgcolor",   "TitleCss", "DateCss"};
// Ten names, as many as kGetSpecialStripArticle and kGetSlidePicture, so a row given the wrong one
// of these arrays would still have the right count.
constexpr std::string_view kGetSpecialSlideArticle[] = {"SpecialID", "PicWidth",  "PicHeight",   "ArticleListNumber",
                                                        "OpenType",  "ShowTitle", "ShowPicFlag", "TitleLen",
                                                        "TitleCss",  "ChangeTime"};
constexpr std::string_view kGetSpecialStripArticle[] = {"SpecialID", "ColNumber", "OpenType", "StripArticleNumber",
                                                        "RowHeight", "TitleLen",  "NavType",  "Nav",
                                                        "SplitPic",  "TitleCss"};
// MoreLinkType and MoreLink, places 12 and 13, come before NavType and Nav, the reverse of
// kGetArticleList.
constexpr std::string_view kGetPictureList[] = {
    "FolderID",   "IncludeSubClass", "PicWidth",      "PicHeight",   "OpenType",     "PictureProperty", "PicStyle",
    "ContentLen", "TitleLen",        "PictureNumber", "PictureSort", "MoreLinkType", "MoreLink",        "ColNumber",
    "TitleCss",   "NavType",         "Nav",           "SplitPic",    "DateRule",     "DateAlign"};
// Repeats kGetPictureList from its third name, 20 - 2 = 18 names, and adds four at the end to make
// 22. ColNumber at place 12 and ColNum at place 19 are separate parameters; dropping either would
// move the names behind it.
constexpr std::string_view kGetCirPictureList[] = {
    "PicWidth", "PicHeight",     "OpenType",    "PictureProperty", "PicStyle", "ContentLen",
    "TitleLen", "PictureNumber", "PictureSort", "MoreLinkType",    "MoreLink", "ColNumber",
    "TitleCss", "NavType",       "Nav",         "SplitPic",        "DateRule", "DateAlign",
    "ColNum",   "FolderCss",     "MenuBgType",  "MenuBg"};
// IncludeSubClass is second here, not seventh as in kGetLastArticleList, and it stands without a
// FolderID.
constexpr std::string_view kGetLastPictureList[] = {
    "PerPageNumber", "IncludeSubClass", "PicWidth", "PicHeight", "OpenType", "PicStyle", "ContentLen", "TitleLen",
    "PictureSort",   "ColNumber",       "TitleCss", "NavType",   "Nav",      "SplitPic", "DateRule",   "DateAlign"};
// Follows kGetSlideArticle with PictureListNumber at place 5, but has no ShowPicFlag, so TitleLen
// is place 8 instead of 9.
constexpr std::string_view kGetSlidePicture[] = {"FolderID",          "IncludeSubClass", "PicWidth",  "PicHeight",
                                                 "PictureListNumber", "OpenType",        "ShowTitle", "TitleLen",
                                                 "TitleCss",          "ChangeTime"};
// The order is not that of kGetMarqueeArticle: MarqueeDirection and PictureSort come before the
// sizes, at places 3 and 4, and MarqueeSpeed only at 11.
constexpr std::string_view kGetMarqueePicture[] = {
    "FolderID",      "IncludeSubClass",  "MarqueeDirection", "PictureSort", "MarqueeWidth",
    "MarqueeHeight", "OpenType",         "ShowTitle",        "PicWidth",    "PicHeight",
    "MarqueeSpeed",  "PicPictureNumber", "TitleLen",         "TitleCss"};
// This is kGetPictureList without PictureProperty, PictureSort, MoreLinkType and MoreLink: 20 - 4
// = 16 names.
constexpr std::string_view kGetStripPicture[] = {
    "FolderID",      "IncludeSubClass", "PicWidth", "PicHeight", "OpenType", "PicStyle", "ContentLen", "TitleLen",
    "PictureNumber", "ColNumber",       "TitleCss", "NavType",   "Nav",      "SplitPic", "DateRule",   "DateAlign"};
// Has no ChannelID, unlike the other two correlative arrays, so CorrelativePictureNumber is place
// 1 where their counterparts are place 2.
constexpr std::string_view kGetCorrelativePicture[] = {"CorrelativePictureNumber",
                                                       "ColNumber",
                                                       "PicWidth",
                                                       "PicHeight",
                                                       "OpenType",
                                                       "PicStyle",
                                                       "ContentLen",
                                                       "TitleLen",
                                                       "TitleCss",
                                                       "NavType",
                                                       "Nav",
                                                       "SplitPic",
                                                       "DateRule",
                                                       "DateAlign"};
// Keeps the order of kGetArticleList, with DownLoad names at places 5, 6 and 9 and ShowStyle
// instead of ShowPicFlag at 11.
constexpr std::string_view kGetDownLoadList[] = {
    "FolderID",           "IncludeSubClass", "ShowClassName", "OpenType",     "DownLoadProperty",
    "DownLoadListNumber", "RowHeight",       "TitleLen",      "DownLoadSort", "ColNumber",
    "ShowStyle",          "NavType",         "Nav",           "MoreLinkType", "MoreLink",
    "SplitPic",           "DateRule",        "DateAlign",     "TitleCss",     "DateCss"};
// Ends with DateCss where kGetCirArticleList ends with ShowPicFlag; both hold 19 names, so equal
// counts hide the difference.
constexpr std::string_view kGetCirDownLoadList[] = {
    "ColNumber", "FolderCss", "MenuBgType",   "MenuBg",   "ShowClassName", "OpenType",     "DownLoadListNumber",
    "RowHeight", "TitleLen",  "DownLoadSort", "NavType",  "Nav",           "MoreLinkType", "MoreLink",
    "SplitPic",  "DateRule",  "DateAlign",    "TitleCss", "DateCss"};
// Differs from kGetLastArticleList only at places 6 and 8, which are DownLoadSort and ShowStyle
// here.
constexpr std::string_view kGetLastDownLoadList[] = {"PerPageNumber", "RowHeight",    "ShowClassName",   "OpenType",
                                                     "TitleLen",      "DownLoadSort", "IncludeSubClass", "ShowStyle",
                                                     "NavType",       "Nav",          "SplitPic",        "DateRule",
                                                     "DateAlign",     "TitleCss",     "DateCss"};
constexpr std::string_view kGetCorrelativeDownLoad[] = {"ChannelID", "CorrelativeDownLoadNumber",
                                                        "RowHeight", "TitleLen",
                                                        "ColNumber", "OpenType",
                                                        "NavType",   "Nav",
                                                        "SplitPic",  "DateRule",
                                                        "DateAlign", "TitleCss"};

// Each row turns its array into a span that takes its length from the array, so paramCount follows
// a changed list with no number to keep in step: kGetLocation gives 6. The span only points at the
// names, which is why the arrays are static data declared above.
constexpr LabelFunction kLabelFunctions[] = {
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

// The array converts to a span over its 32 rows; no row is copied and the caller owns nothing.
std::span<const LabelFunction> labelFunctions() { return kLabelFunctions; }

const LabelFunction* labelFunction(std::string_view name) {
  // No row has an empty name, so a full walk would give the same answer.
  if (name.empty()) return nullptr;
  // The wanted name is folded once and each row's name as it is reached. "getlinklist" and
  // "GetLinkList" both become "GETLINKLIST" and match at the third row; a leading blank survives
  // the folding and matches nothing.
  std::string upper = text::toUpper(name);
  for (const auto& f : kLabelFunctions)
    if (text::toUpper(f.name) == upper) return &f;
  return nullptr;
}

}  // namespace qw::cms
