/*
 * Describes the five snippet wizards as constant data, with no page code. Each wizard has an array
 * of values, in the order of its definition and with kinds and defaults, and an array of rows that
 * lays out the form. Cells refer to values by position, counted from 1, so inserting or moving a
 * value means renumbering the cells, the type positions of block cells and the closing value. One
 * line of kInfos joins the arrays with the page's name, kind, right and script, and wizardInfo
 * hands that line out.
 */
#include "template/snippets/SnippetWizards.h"

namespace qw::tmpl {

namespace {

using enum ValueKind;
using W = Widget;

constexpr const char* kSorts = kArticleSorts;
constexpr const char* kProperties = kArticleProperties;
// References rather than copies, so cells that use these names point at the shared block
// descriptions themselves.
constexpr const WizardBlocks& kNavNoted = kNavBlocks;
// Used by the word list alone; the column list and the headlines take the shared navigation
// blocks.
constexpr WizardBlocks kNavPlain{"NavType", "NavWord", "TxtNavi", "NavPic", "NaviPic", ""};
constexpr const WizardBlocks& kMoreLink = kMoreLinkBlocks;

// The cells every system wizard begins with.
constexpr WizardCell kFolder{.widget = W::Folder, .value = 1, .caption = "选择栏目"};
// Positions 1 and 2 are fixed in these two cells, so the values of a wizard that uses them must
// begin with FolderID and IncludeSubClass.
constexpr WizardCell kSubFolders{.widget = W::SubFolders, .value = 2};

// The check set here belongs to the form field; what a stored text is read as depends on the
// value's kind, so the value needs ValueKind::Number as well. Designated initializers must follow
// the member order of WizardCell, here and in the helpers below.
constexpr WizardCell number(int value, const char* caption, const char* field, const char* width = "",
                            const char* checkCaption = nullptr, const char* after = "") {
  return {.widget = W::Text, .value = value, .caption = caption, .field = field, .after = after,
          .check = Check::Number, .checkCaption = checkCaption, .width = width};
}
constexpr WizardCell text(int value, const char* caption, const char* field, Check check = Check::None) {
  return {.widget = W::Text, .value = value, .caption = caption, .field = field, .check = check};
}
// With binary set, a value that differs from the first option's selects the second: a navigation
// type of 7 shows as picture navigation. Without it the value must equal an option exactly, or
// none is selected.
constexpr WizardCell select(int value, const char* caption, const char* field, const char* options,
                            const char* event = "", bool binary = false) {
  return {.widget = W::Select, .value = value, .caption = caption, .field = field, .options = options,
          .event = event, .match = binary ? Match::First : Match::Exact};
}
// Matches like select. In event, {v} stands for the value of the button being written, so
// "SetDisabled({v});" becomes SetDisabled(0); on the button for 0.
constexpr WizardCell radios(int value, const char* caption, const char* field, const char* options,
                            const char* event = "", bool binary = false) {
  return {.widget = W::Radios, .value = value, .caption = caption, .field = field, .options = options,
          .event = event, .match = binary ? Match::First : Match::Exact};
}
// typeValue is the position of the value that decides between the text and the picture field. The
// cell keeps the address of b, so b must have static storage, as the constants at the top do.
constexpr WizardCell blocks(int value, int typeValue, const WizardBlocks& b, Check check = Check::None,
                            const char* checkCaption = nullptr) {
  return {.widget = W::Blocks, .value = value, .check = check, .checkCaption = checkCaption, .other = typeValue,
          .blocks = &b};
}
constexpr WizardCell picture(int value, const char* field) {
  return {.widget = W::Picture, .value = value, .caption = "分隔图片", .field = field};
}
// The text travels in options. A note names no value and so adds nothing to the definition.
constexpr WizardCell note(const char* text) { return {.widget = W::Note, .options = text}; }
// Has no field name of its own here, and neither has dateRule; the widget settles which field
// carries the value.
constexpr WizardCell openType(int value) { return {.widget = W::OpenType, .value = value}; }
constexpr WizardCell dateRule(int value) { return {.widget = W::DateRule, .value = value, .caption = "日期格式"}; }

// Column list: GetArticleList with 20 values.
constexpr WizardValue kClassValues[] = {
    {"FolderID", Text, "0"},         {"IncludeSubClass", Flag, "true"}, {"ShowClassName", Flag, "false"},
    {"OpenType", Text},              {"ArticleProperty", Number, "0"}, {"ArticleListNumber", Number, "10"},
    {"RowHeight", Number, "20"},     {"TitleLen", Number, "30"},        {"ArticleSort", Text},
    {"ColNumber", Number, "1"},      {"ShowPicFlag", Flag, "false"},    {"NavType", Text, "0"},
    {"Nav", Text},                   {"MoreLinkType", Text, "0"},       {"MoreLink", Text},
    {"SplitPic", Text},              {"DateRule", Text},                {"DateAlign", Text, "left"},
    {"TitleCss", Text},              {"DateCss", Text},
};
// Two pairs depend on each other: value 12 decides which field holds 13, and value 14 which holds
// 15. The events on the two selects let the client script switch the visible field, and
// MoreLinkArea names the row so that script can address it.
constexpr WizardRow kClassRows[] = {
    {kFolder, kSubFolders},
    {radios(3, "显示栏目", "ShowClassName", kYesNo), openType(4)},
    {radios(5, "文章属性", "ArticleProperty", kProperties, "SetStatus(this)"),
     note("可以利用这个属性制作 &quot;推荐文章&quot;和 &quot;热门文章&quot; 等栏目")},
    {number(6, "文章数量", "ArticleListNumber"), number(7, "文章行距", "RowHeight")},
    {number(8, "标题字数", "TitleLen"), select(9, "排序方法", "ArticleSort", kSorts)},
    {number(10, "排列列数", "ColNumber"), radios(11, "显示图文标志", "ShowPicFlag", kYesNo)},
    {select(12, "导航类型", "NavType", kNavTypes, "SetNavStatus()", true), blocks(13, 12, kNavNoted)},
    {select(14, "更多链接", "MoreLinkType", kMoreLinkTypes, "SetMoreLinkStatus()", true),
     blocks(15, 14, kMoreLink), "MoreLinkArea"},
    {picture(16, "SplitPic"), {}, "", true},
    {dateRule(17), select(18, "日期对齐", "DateAlign", kAligns)},
    {text(19, "标题样式", "TitleCss"), text(20, "日期样式", "DateCss")},
};

// Marquee: GetMarqueeArticle with 15 values.
constexpr WizardValue kMarqueeValues[] = {
    {"FolderID", Text, "0"},          {"IncludeSubClass", Flag, "true"}, {"MarqueeWidth", Number, "150"},
    {"MarqueeHeight", Number, "20"},  {"MarqueeSpeed", Number, "5"},     {"MarqueeDirection", Text},
    {"OpenType", Text},               {"ArticleSort", Text},             {"TitleLen", Number, "30"},
    {"MarqueeStyle", Number, "0"},    {"MarqueeArticleNumber", Number, "10"}, {"DateRule", Text},
    {"MarqueeBgcolor", Text},         {"TitleCss", Text},                {"DateCss", Text},
};
// The scrolling mode, value 10, is also the closing value of this wizard: SetDisabled runs once
// when the page opens and again on each click, so the form follows the stored mode from the start.
// The colour cell is spelled out because no helper builds that widget.
constexpr WizardRow kMarqueeRows[] = {
    {kFolder, kSubFolders},
    {number(3, "宽高设置 占据宽度", "MarqueeWidth", "", "占据宽度", "像素"),
     number(4, "占据高度", "MarqueeHeight", "", nullptr, "像素")},
    {number(5, "滚动速度", "MarqueeSpeed"),
     select(6, "滚动方向", "MarqueeDirection", "left:向左滚动|right:向右滚动|up:向上滚动|down:向下滚动")},
    {openType(7), select(8, "排序方法", "ArticleSort", kSorts)},
    {number(9, "标题字数", "TitleLen"),
     radios(10, "滚动方式", "MarqueeStyle", "0:默认方式|1:纵向间隔滚动", "SetDisabled({v});", true)},
    {number(11, "文章数量", "MarqueeArticleNumber"), dateRule(12)},
    {{.widget = W::Color, .value = 13, .caption = "背景颜色", .field = "MarqueeBgcolor"}},
    {text(14, "标题样式", "TitleCss"), text(15, "日期样式", "DateCss")},
};

// Picture articles: GetPicArticleList with 14 values.
constexpr WizardValue kPicValues[] = {
    {"FolderID", Text, "0"},         {"IncludeSubClass", Flag, "true"}, {"PicWidth", Number, "130"},
    {"PicHeight", Number, "90"},     {"OpenType", Text},                {"ShowTitle", Flag, "true"},
    {"ArticleProperty", Number, "0"}, {"PicStyle", Number, "1"},        {"ContentLen", Number, "50"},
    {"TitleLen", Number, "30"},      {"PicArticleNumber", Number, "10"}, {"ArticleSort", Text},
    {"ColNumber", Number, "5"},      {"TitleCss", Text},
};
// Value 8 feeds the preview: its event passes a new choice to SelectPicStyle, and the closing call
// passes the opening one. It is a Number matched exactly against 1 to 3, so a stored 4 selects no
// option.
constexpr WizardRow kPicRows[] = {
    {kFolder, kSubFolders},
    {number(3, "图片设置 宽", "PicWidth", "", "图片宽度", "像素"), number(4, "高", "PicHeight", "", "图片高度", "像素")},
    {openType(5), radios(6, "显示标题", "ShowTitle", "true:显示|false:不显示")},
    {radios(7, "文章属性", "ArticleProperty", kProperties)},
    {select(8, "选择样式", "PicStyle", "1:样式一|2:样式二|3:样式三", "SelectPicStyle(this.value)"),
     note("选择右边效果预览")},
    {number(9, "内容字数", "ContentLen", "70%"), {}, "ContentLenArea"},
    {number(10, "标题字数", "TitleLen")},
    {number(11, "文章数量", "PicArticleNumber"), select(12, "排序方法", "ArticleSort", kSorts)},
    {number(13, "每行数量", "ColNumber"), text(14, "标题样式", "TitleCss")},
};

// Headlines: GetStripArticle with 11 values.
constexpr WizardValue kStripValues[] = {
    {"FolderID", Text, "0"},        {"IncludeSubClass", Flag, "true"}, {"ColNumber", Number, "1"},
    {"OpenType", Text},             {"StripArticleNumber", Number, "1"}, {"RowHeight", Number, "20"},
    {"TitleLen", Number, "30"},     {"NavType", Text, "0"},            {"Nav", Text},
    {"SplitPic", Text},             {"TitleCss", Text},
};
// The navigation pair is 8 and 9 here, and no more-link pair follows, so the separator picture is
// already value 10.
constexpr WizardRow kStripRows[] = {
    {kFolder, kSubFolders},
    {number(3, "排列列数", "ColNumber", "70%"), openType(4)},
    {number(5, "文章数量", "StripArticleNumber"), number(6, "文章行距", "RowHeight")},
    {number(7, "标题字数", "TitleLen"), note("一个汉字=两个英文字符")},
    {select(8, "导航类型", "NavType", kNavTypes, "SetNavStatus()", true), blocks(9, 8, kNavNoted)},
    {picture(10, "SplitPic"), {}, "", true},
    {text(11, "标题样式", "TitleCss"), note("已定义的CSS ,要有一定的网页设计基础")},
};

// Word list: GetWordJS with 18 values.
constexpr WizardValue kWordValues[] = {
    {"WordCss", Style, "A", "ABCDE"}, {"ColNumber", Number, "1"},      {"OpenType", Text},
    {"ArticleListNumber", Number, "5"}, {"RowHeight", Number, "20"},   {"TitleLen", Number, "20"},
    {"ContentLen", Number, "50"},      {"NavType", Text, "0"},         {"Nav", Text},
    {"MoreLinkType", Text, "0"},       {"MoreLink", Text},             {"SplitPic", Text},
    {"DateRule", Text},                {"DateAlign", Text, "left"},    {"TitleCss", Text},
    {"DateCss", Text},                 {"ContentCss", Text},           {"BGCss", Text},
};
// The options A to E repeat the choices "ABCDE" of value 1. A new style needs its letter in both
// places: missing from the choices, it would be read back as A; missing from the options, it could
// not be picked. The folder cells are absent, so positions start with the style. The CSS names and
// both block cells carry the BadChar check, with their own captions for the block cells.
constexpr WizardRow kWordRows[] = {
    {select(1, "文字样式", "WordCss", "A:样式A|B:样式B|C:样式C|D:样式D|E:样式E", "SelectPicStyle(this.value)"),
     number(2, "并排列数", "ColNumber", "60px")},
    {openType(3)},
    {number(4, "文章数量", "ArticleListNumber", "", nullptr, "取<font color=\"red\">0</font>时,将列出全部文章"),
     number(5, "文章行距", "RowHeight")},
    {number(6, "标题字数", "TitleLen"), number(7, "内容字数", "ContentLen")},
    {select(8, "导航类型", "NavType", kNavTypes, "SetNavStatus()", true),
     blocks(9, 8, kNavPlain, Check::BadChar, "文字导航")},
    {select(10, "详情链接", "MoreLinkType", kMoreLinkTypes, "SetMoreLinkStatus()", true),
     blocks(11, 10, kMoreLink, Check::BadChar, "链接字样"), "MoreLinkArea"},
    {picture(12, "SplitPic"), {}, "", true},
    {dateRule(13), select(14, "日期对齐", "DateAlign", kAligns)},
    {text(15, "标题样式", "TitleCss", Check::BadChar), text(16, "日期样式", "DateCss", Check::BadChar)},
    {text(17, "内容样式", "ContentCss", Check::BadChar), text(18, "背景样式", "BGCss", Check::BadChar)},
};

// The lines must stand in the order of the Wizard enumerators, because wizardInfo uses the
// enumerator as index. Type 0 goes with right QWTL10003 and type 1 with QWTL10004. The first flag
// trims stored texts, the second adds the preview column that SelectPicStyle serves. The last
// number is the position of the closing value, counted from 1, and is 0 where there is no closing
// call.
constexpr WizardInfo kInfos[] = {
    {"AddClassJS", "GetArticleList", 0, "QWTL10003", "../LabelJS/AddClassJS.JS", "栏目JS属性设置", kClassValues,
     kClassRows, true, false, Closing::None, 0},
    {"AddMarqueeArticleJS", "GetMarqueeArticle", 0, "QWTL10003", "../LabelJS/AddMarqueeArticleJS.JS",
     "滚动文章JS属性设置", kMarqueeValues, kMarqueeRows, false, false, Closing::SetDisabled, 10},
    {"AddPicArticleJS", "GetPicArticleList", 0, "QWTL10003", "../LabelJS/AddPicArticleJS.JS",
     "图片文章列表JS属性设置", kPicValues, kPicRows, false, true, Closing::SelectPicStyle, 8},
    {"AddStripArticleJS", "GetStripArticle", 0, "QWTL10003", "../LabelJS/AddStripArticleJS.JS",
     "今日头条文章JS属性设置", kStripValues, kStripRows, false, false, Closing::None, 0},
    {"AddWordJS", "GetWordJS", 1, "QWTL10004", "../LabelJS/AddWordJS.js", "自由文字JS属性设置", kWordValues,
     kWordRows, true, true, Closing::SelectPicStyle, 1},
};

}  // namespace

// The reference points into a constant array, so a page may keep it for its whole life. There is
// no range check: w must be an enumerator that has a line in kInfos.
const WizardInfo& wizardInfo(Wizard w) { return kInfos[static_cast<size_t>(w)]; }

}  // namespace qw::tmpl
