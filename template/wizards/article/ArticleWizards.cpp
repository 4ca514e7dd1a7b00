/*
 * Holds the twelve wizards of articles and site blocks as constant tables and hands them out. Each
 * wizard has a parameter table with one entry per value, in order, and a row table that draws its
 * form; kWizards ties the two to the function name, captions and script handlers. The 1-based
 * position of a value is the key they share, so moving a value means changing its parameter entry,
 * its cell, the type position given to a blocks cell, any row visibility rule and any handler pair
 * in kWizards. Nothing here changes at run time.
 */
#include "template/wizards/article/ArticleWizards.h"

#include "template/wizards/WizardCells.h"

namespace qw::tmpl {

namespace {

using enum ParamKind;
using W = Widget;
using namespace cells;

// These are references, not copies: a WizardCell keeps only a pointer to its blocks, so the
// constant rows below need objects that live for the whole program.
constexpr const WizardBlocks& kNav = kNavBlocks;
constexpr const WizardBlocks& kMoreLink = kMoreLinkBlocks;
constexpr const WizardBlocks& kMenuBg = kMenuBgBlocks;

// GetArticleList: 20 values.
constexpr LabelParam kListParams[] = {
    {Text, "", "0"}, {Flag, "", "true"}, {Flag, "", "false"}, {}, {Text, "0"}, {Text, "10"}, {Text, "20"},
    {Text, "30"}, {}, {Text, "1"}, {Flag, "", "false"}, {Text, "", "0"}, {}, {Text, "", "0"}, {}, {}, {},
    {Text, "", "left"}, {}, {},
};
// kFolder and kSubFolders open the form, and the numbered cells start at 3. A blocks cell names
// its own position first and that of its type second: value 12 chooses whether value 13 is shown
// as text ("0") or as a picture (other values), and sources() reads it as
// "NavType?TxtNavi:NaviPic". The MoreLinkArea row follows value 5: "0" (all articles) writes it
// visible, "1" or "2" writes it hidden. SetStatus therefore has no handler pair in kWizards, since
// the starting state is already in the markup.
constexpr WizardRow kListRows[] = {
    {kFolder, kSubFolders},
    {yesNo(3, "显示栏目", "ShowClassName"), openType(4)},
    {radios(5, "文章属性", "ArticleProperty", kArticleProperties, Match::Number, "SetStatus(this)"),
     note("选择属性可以制作&quot;推荐文章&quot; 和&quot;热门文章&quot; 等栏目")},
    {number(6, "文章数量", "ArticleListNumber"), number(7, "文章行距", "RowHeight")},
    {number(8, "标题字数", "TitleLen"), sort(9)},
    {number(10, "排列列数", "ColNumber"), yesNo(11, "显示图文标志", "ShowPicFlag")},
    {navType(12), blocks(13, 12, kNav)},
    {.left = moreLinkType(14), .right = blocks(15, 14, kMoreLink), .id = "MoreLinkArea", .hiddenUnlessZero = 5},
    spanRow(picture(16)),
    {dateRule(17), align(18)},
    {text(19, "标题样式", "TitleCss"), text(20, "日期样式", "DateCss")},
};

// GetAnnounceList: 15 values.
constexpr LabelParam kAnnounceParams[] = {
    {}, {Text, "450"}, {Text, "400"}, {Text, "350"}, {Text, "20"}, {Text, "1"}, {}, {Text, "1"}, {Text, "1"},
    {Text, "30"}, {Text, "1"}, {Text, "100"}, {Text, "", "0"}, {}, {},
};
// The popup, scrolling and speed rows are written hidden whatever value 1 is; showing them is left
// to ChangeArea, which gets the clicked option's value, so picking the scrolling type calls
// ChangeArea(2). kWizards pairs ChangeArea with value 1 and ChangeOpenType with value 8, and those
// numbers must follow the cells if they move.
constexpr WizardRow kAnnounceRows[] = {
    spanRow(radios(1, "公告类型", "AnnounceType", "0:普通|1:弹出|2:滚动", Match::Number, "ChangeArea({v});", "0")),
    {.left = number(2, "弹窗宽度", "OWidth", "宽度", "像素"), .right = number(3, "弹窗高度", "OHeight", "高度", "像素"),
     .id = "OpenArea", .hidden = true},
    {.left = number(4, "滚动宽度", "Width", "宽度", "像素"), .right = number(5, "滚动高度", "Height", "高度", "像素"),
     .id = "MarqueeArea", .hidden = true},
    {.left = number(6, "滚动速度", "Speed", "速度"), .id = "MarqueeSpeedArea", .hidden = true},
    {.left = radios(7, "显示方式", "ShowStyle", "1:纵向|2:横向", Match::Number, "", "1"),
     .right = radios(8, "打开方式", "OpenType", "0:弹窗|1:普通窗口", Match::Number, "ChangeOpenType({v});"),
     .id = "DisplayMode"},
    {number(9, "公告条数", "ListNumber"), note("设置为0时将列出所有公告")},
    {number(10, "标题字数", "TitleLen"), radios(11, "作者日期", "ShowAuthor", "1:显示|0:不显示", Match::Number)},
    {number(12, "内容字数", "ContentLen", "公告内容"), note("设置为0时不显示公告内容")},
    {navType(13), blocks(14, 13, kNav)},
    {text(15, "标题样式", "TitleCss"), note(kCssNote)},
};

// GetArticleNavigation: 8 values.
constexpr LabelParam kNavigationParams[] = {
    {}, {Text, "0"}, {Trimmed, "", "0"}, {Text, " | "}, {}, {Text, "10"}, {}, {},
};
// TypeFlag matches by FirstNumber, so one of its two options is always marked: "1" or "5" choose
// the subfolder navigation, while "0", an empty value or "abc" choose the channel navigation.
constexpr WizardRow kNavigationRows[] = {
    spanRow({.widget = W::Channels, .value = 1, .caption = "选择频道"}),
    spanRow(radios(2, "导航类别", "TypeFlag", "0:频道导航|1:子栏目导航", Match::FirstNumber)),
    {navType(3), blocks(4, 3, kNavPlainPicker)},
    spanRow(picture(5)),
    {text(6, "显示列数", "ColNumber"), openType(7)},
    {text(8, "标题样式", "TitleCss"), note(kCssNote)},
};

// GetCirArticleList: 19 values, in two fieldsets.
constexpr LabelParam kCirParams[] = {
    {Text, "2"}, {}, {Text, "", "0"}, {}, {Flag, "", "false"}, {}, {Text, "10"}, {Text, "20"}, {Text, "30"}, {},
    {Text, "", "0"}, {}, {Text, "", "0"}, {}, {}, {}, {Text, "", "left"}, {}, {Flag, "", "true"},
};
// The first two rows (values 1 to 4) set up the folder box and the rest its article list; the
// kWizards entry has a legend for each part and the number 2 beside them. Value 3 decides how
// value 4 is edited: "0" gives the colour field ColorMenuBg with its dialog, any other value the
// picture field PicMenuBg. Both fields stand for the same value, so only the one chosen by
// MenuBgType is composed.
constexpr WizardRow kCirRows[] = {
    {number(1, "栏目列数", "ColNumber", "排列列数"), text(2, "栏目名称样式", "FolderCss")},
    {menuBgType(3), blocks(4, 3, kMenuBg)},
    {yesNo(5, "显示栏目", "ShowClassName"), openType(6)},
    {number(7, "文章数量", "ArticleListNumber"), number(8, "文章行距", "RowHeight")},
    {number(9, "标题字数", "TitleLen"), sort(10)},
    {navType(11), blocks(12, 11, kNav)},
    {moreLinkType(13), blocks(14, 13, kMoreLink)},
    spanRow(picture(15)),
    {dateRule(16), align(17)},
    {text(18, "标题样式", "TitleCss"), yesNo(19, "显示图文标志", "ShowPicFlag")},
};

// GetCorrelativeArticle: 12 values; the first (the channel) has no field.
constexpr LabelParam kCorrelativeParams[] = {
    {}, {Text, "10"}, {Text, "20"}, {Text, "30"}, {Text, "1"}, {}, {Text, "", "0"}, {}, {}, {}, {Text, "", "left"}, {},
};
// Cells start at 2 because value 1 has no control. sources() still gives it a place, as "=" and a
// constant, which keeps the later values at their positions; dropping it would shift each of them
// by one.
constexpr WizardRow kCorrelativeRows[] = {
    {number(2, "文章数量", "CorrelativeArticleNumber"), number(3, "文章行距", "RowHeight")},
    {number(4, "标题字数", "TitleLen"), note("一个汉字=两个英文字符")},
    {number(5, "排列列数", "ColNumber"), openType(6)},
    {navType(7), blocks(8, 7, kNav)},
    spanRow(picture(9)),
    {dateRule(10), align(11)},
    {text(12, "标题样式", "TitleCss"), note(kCssNote)},
};

// GetLastArticleList: 15 values.
constexpr LabelParam kLastParams[] = {
    {Text, "20"}, {Text, "20"}, {Flag, "", "true"}, {}, {Text, "30"}, {}, {Flag, "", "true"}, {Flag, "", "true"},
    {Text, "", "0"}, {}, {}, {}, {Text, "", "left"}, {}, {},
};
// There is no folder select here. Value 7 is a yes/no cell using the field name IncludeSubClass,
// which the SubFolders checkbox also uses, so adding that checkbox would put two controls of one
// name in the form.
constexpr WizardRow kLastRows[] = {
    {number(1, "每页数量", "PerPageNumber", "文章数量"), number(2, "文章行距", "RowHeight")},
    {yesNo(3, "显示栏目", "ShowClassName"), openType(4)},
    {number(5, "标题字数", "TitleLen"), sort(6)},
    {yesNo(7, "包含子栏目", "IncludeSubClass"), yesNo(8, "显示图文标志", "ShowPicFlag")},
    {navType(9), blocks(10, 9, kNav)},
    spanRow(picture(11)),
    {dateRule(12), align(13)},
    {text(14, "标题样式", "TitleCss"), text(15, "日期样式", "DateCss")},
};

// GetLinkList: 8 values.
constexpr LabelParam kLinkParams[] = {
    {}, {Text, "1"}, {Text, "2"}, {Text, "88"}, {Text, "31"}, {Text, "0"}, {Text, "30"}, {Text, "7"},
};
// Options are matched by number, not by their place in the list, so LinkType can show 2 first: a
// stored "2" or "02" marks the first button, and "5" marks none. The two radio groups call
// different handlers, paired in kWizards with values 2 and 3.
constexpr WizardRow kLinkRows[] = {
    spanRow({.widget = W::LinkFolders, .value = 1, .caption = "链接类别"}),
    spanRow(radios(2, "链接类型", "LinkType", "2:全部链接|0:文本链接|1:LOGO链接", Match::Number,
                   "SetLogoDisabled({v});")),
    spanRow(radios(3, "显示方式", "ShowStyle", "1:向上滚动|2:横向列表|3:下拉列表", Match::Number, "SetDisabled({v});")),
    {number(4, "Logo宽度", "LogoWidth"), number(5, "Logo高度", "LogoHeight")},
    {number(6, "显示数目", "ListNumber"), note("设置为0时将列出所有友情链接站点")},
    {number(7, "标题字数", "TitleLen"), number(8, "显示列数", "ColNumber")},
};

// GetLocation: 6 values.
constexpr LabelParam kLocationParams[] = {
    {Flag, "", "false"}, {}, {Trimmed, "", "0"}, {Text, " >> "}, {}, {},
};
// The left cell shows value 2 and the right one value 1: the position, not the place in the row,
// ties a cell to its value. The checkbox has its visible text in `after`, which contains markup,
// so checkCaption supplies the plain name for messages.
constexpr WizardRow kLocationRows[] = {
    {text(2, "开始标志", "StartTag", "200px"),
     {.widget = W::CheckBox, .value = 1, .field = "Bold",
      .after = "加粗 <font color=\"red\">如：&quot;当前位置：&quot; 等等</font>", .checkCaption = "加粗"}},
    {navType(3), blocks(4, 3, kNavPlainPicker)},
    {openType(5)},
    {text(6, "标题样式", "TitleCss"), note(kCssNote)},
};

// GetMarqueeArticle: 15 values.
constexpr LabelParam kMarqueeParams[] = {
    {Text, "", "0"}, {Flag, "", "true"}, {Text, "150"}, {Text, "20"}, {Text, "5"}, {}, {}, {}, {Text, "30"},
    {Text, "", "0"}, {Text, "10"}, {}, {}, {}, {},
};
// The width cell's caption also carries the heading of the pair, so a separate check caption keeps
// messages to the field's own name; the height cell passes nullptr and is named by its caption.
// MarqueeStyle matches by FirstNumber: "3" marks the second option, an empty value the first. Its
// SetDisabled handler is paired with value 10 in kWizards.
constexpr WizardRow kMarqueeRows[] = {
    {kFolder, kSubFolders},
    {number(3, "宽高设置 占据宽度", "MarqueeWidth", "占据宽度", "像素"), number(4, "占据高度", "MarqueeHeight", nullptr, "像素")},
    {number(5, "滚动速度", "MarqueeSpeed"),
     select(6, "滚动方向", "MarqueeDirection", "left:向左滚动|right:向右滚动|up:向上滚动|down:向下滚动")},
    {openType(7), sort(8)},
    {number(9, "标题字数", "TitleLen"),
     radios(10, "滚动方式", "MarqueeStyle", "0:默认方式|1:纵向间隔滚动", Match::FirstNumber, "SetDisabled({v});")},
    {number(11, "文章数量", "MarqueeArticleNumber"), dateRule(12)},
    {{.widget = W::Color, .value = 13, .caption = "背景颜色", .field = "MarqueeBgcolor"}},
    {text(14, "标题样式", "TitleCss"), text(15, "日期样式", "DateCss")},
};

// GetPicArticleList: 14 values.
constexpr LabelParam kPicParams[] = {
    {Text, "", "0"}, {Flag, "", "true"}, {Text, "130"}, {Text, "90"}, {}, {Flag, "", "true"}, {Text, "", "0"},
    {Text, "1"}, {Text, "50"}, {Text, "30"}, {Text, "10"}, {}, {Text, "5"}, {},
};
// ArticleProperty has no click handler here, as no row depends on it. PicStyle is a plain select
// of three styles rather than the PictureStyles widget with its five, and it matches exact text,
// so "1" is chosen but "01" is not. Its handler is paired with value 8 in kWizards. The last row
// relies on notes being written as markup: it places an empty element with an id, not a text.
constexpr WizardRow kPicRows[] = {
    {kFolder, kSubFolders},
    {number(3, "图片设置 宽", "PicWidth", "图片宽度", "像素"), number(4, "高", "PicHeight", "图片高度", "像素")},
    {openType(5), yesNo(6, "显示标题", "ShowTitle")},
    {radios(7, "文章属性", "ArticleProperty", kArticleProperties, Match::Number)},
    {select(8, "选择样式", "PicStyle", "1:样式一|2:样式二|3:样式三", Match::Exact, "SelectPicStyle(this.value)"),
     note("选择右边效果预览")},
    {.left = number(9, "内容字数", "ContentLen"), .id = "ContentLenArea"},
    {number(10, "标题字数", "TitleLen")},
    {number(11, "文章数量", "PicArticleNumber"), sort(12)},
    {number(13, "每行数量", "ColNumber"), text(14, "标题样式", "TitleCss")},
    spanRow(note("<div id=\"ViewStylePicArea\"></div>")),
};

// GetSlideArticle: 11 values.
constexpr LabelParam kSlideParams[] = {
    {Text, "", "0"}, {Flag, "", "true"}, {Text, "120"}, {Text, "100"}, {Text, "5"}, {}, {Flag, "", "true"},
    {Flag, "", "false"}, {Text, "30"}, {}, {Text, "5000"},
};
// The unit of the width stands at the start of the height cell's caption, so these two cells must
// stay side by side in this order; their check captions keep the unit and the heading out of
// messages. The last value is in milliseconds, so 5000 means five seconds.
constexpr WizardRow kSlideRows[] = {
    {kFolder, kSubFolders},
    {number(3, "图片设置 宽度", "PicWidth", "图片宽度"), number(4, "像素 高度", "PicHeight", "图片高度", "像素")},
    {number(5, "文章数量", "ArticleListNumber"), openType(6)},
    {radios(7, "显示标题", "ShowTitle", "true:显示|false:不显示"), yesNo(8, "显示图文标志", "ShowPicFlag")},
    {number(9, "标题字数", "TitleLen"), note("一个汉字=两个英文字符")},
    {text(10, "标题样式", "TitleCss"), note(kCssNote)},
    {number(11, "效果变换间隔时间", "ChangeTime", "间隔时间"), note("单位:毫秒")},
};

// GetStripArticle: 11 values.
constexpr LabelParam kStripParams[] = {
    {Text, "", "0"}, {Flag, "", "true"}, {Text, "1"}, {}, {Text, "1"}, {Text, "20"}, {Text, "30"}, {Text, "", "0"},
    {}, {}, {},
};
// Value 8 chooses how value 9 is edited, as in the article list, but there is no "more" link row,
// so the divider picture follows directly as value 10.
constexpr WizardRow kStripRows[] = {
    {kFolder, kSubFolders},
    {number(3, "排列列数", "ColNumber"), openType(4)},
    {number(5, "文章数量", "StripArticleNumber"), number(6, "文章行距", "RowHeight")},
    {number(7, "标题字数", "TitleLen"), note("一个汉字=两个英文字符")},
    {navType(8), blocks(9, 8, kNav)},
    spanRow(picture(10)),
    {text(11, "标题样式", "TitleCss"), note(kCssNote)},
};

// The order is part of the contract: articleWizard() uses the enum value as index, so a new entry
// needs its enumerator at the same place. Entries are filled by position, so an argument left out
// shifts those after it. The first string is what wizardFor() compares, letter case included. Each
// handler pair names a script function and the position of the value whose cell calls it, such as
// SelectPicStyle with value 8.
constexpr LabelWizardInfo kWizards[] = {
    {"GetArticleList", "../LabelJS/GetArticleList.JS", true, "栏目文章列表标签属性设置", nullptr, 0, kListParams,
     kListRows, nullptr, "InsertScriptFun()", false, "1.显示最新添加的文章(包括图片文章)",
     "2.当选择栏目为<font color=\"red\">&quot;当前栏目&quot;</font>,则此标签在网站首页、频道首页、栏目、内容页通用",
     "ViewArticleList.htm", 450, 280, false, {}, nullptr, false, "栏目文章列表"},
    {"GetAnnounceList", "../LabelJS/GetAnnounceList.JS", false, "网站公告列表标签属性设置", nullptr, 0,
     kAnnounceParams, kAnnounceRows, "2", "InsertScriptFun()", true, "<br>　　标签作用：显示网站公告列表", "", nullptr,
     0, 0, false, {{"ChangeArea", 1}, {"ChangeOpenType", 8}}, nullptr, false, "网站公告列表"},
    {"GetArticleNavigation", "../LabelJS/GetArticleNavigation.JS", false, "网站栏目(频道)导航标签属性设置", nullptr, 0,
     kNavigationParams, kNavigationRows, "2", "InsertScriptFun()", true, "<br>标签作用：显示频道或子栏目的导航",
     "示例效果：<font color=\"red\"><a href=\"#\">国际新闻</a>｜<a href=\"#\">国内新闻</a>｜<a href=\"#\">地方新闻</a>｜"
     "<a href=\"#\">图片新闻</a>｜<a href=\"#\">社会新闻</a>｜<a href=\"#\">时事新闻</a></font>",
     nullptr, 0, 0, false, {}, nullptr, true, "网站栏目(频道)导航"},
    {"GetCirArticleList", "../LabelJS/GetCirArticleList.JS", true, "栏目属性设置", "文章列表属性设置", 2, kCirParams,
     kCirRows, "1", "InsertScriptFun()", false, "1<b>.</b>此标签一般应用与频道首页", "2.显示频道下所有栏目及文章",
     "ViewCirArticleList.htm", 450, 280, false, {}, nullptr, false, "频道栏目文章框"},
    {"GetCorrelativeArticle", "../LabelJS/GetCorrelativeArticle.JS", false, "相关文章列表标签属性设置", nullptr, 0,
     kCorrelativeParams, kCorrelativeRows, "0", "InsertScriptFun()", false, "1.此标签作用：根据文章关键字列出相关的文章",
     "2.作用范围：文章内容页", "ViewCorrelativeArticle.htm", 450, 280, false, {}, "1", false, "相关文章列表"},
    {"GetLastArticleList", "../LabelJS/GetLastArticleList.JS", false, "分页显示文章列表标签属性设置", nullptr, 0,
     kLastParams, kLastRows, "1", "InsertScriptFun()", false, "(文章中心通用)", "分页显示本栏目的所有文章(包括图片文章)",
     "ViewpageArticleList.htm", 480, 300, true, {}, nullptr, false, "分页显示文章列表"},
    {"GetLinkList", "../LabelJS/GetLinkList.JS", false, "友情链接列表标签属性设置", nullptr, 0, kLinkParams, kLinkRows,
     "2", "InsertScriptFun()", true, "<br>　　标签作用：显示友情链接列表", "", nullptr, 0, 0, false,
     {{"SetLogoDisabled", 2}, {"SetDisabled", 3}}, nullptr, false, "友情链接列表"},
    {"GetLocation", "../LabelJS/GetLocation.JS", false, "网站位置导航标签属性设置", nullptr, 0, kLocationParams,
     kLocationRows, "2", "InsertScriptFun()", true,
     "<br>首页调用时,显示形如:<font color=\"red\">当前位置:网站名称&gt;&gt;网站首页</font>",
     "文章内容页调用时,显示形如:<font color=\"red\">当前位置:网站名称&gt;&gt;栏目一&gt;&gt;栏目二&gt;&gt;栏目三&gt;&gt;正文</font>",
     nullptr, 0, 0, false, {}, nullptr, false, "网站位置导航"},
    {"GetMarqueeArticle", "../LabelJS/GetMarqueeArticle.js", false, "滚动文章标签属性设置", nullptr, 0, kMarqueeParams,
     kMarqueeRows, nullptr, "InsertScriptFun()", false, "1.此标签作用：显示最新添加且具有滚动属性的文章",
     kCurrentFolderNote, "ViewMarquee.htm", 400, 180, false, {{"SetDisabled", 10}}, nullptr, false, "滚动文章"},
    {"GetPicArticleList", "../LabelJS/GetPicArticleList.js", false, "图片文章列表标签属性设置", nullptr, 0, kPicParams,
     kPicRows, nullptr, "InsertScriptFun()", false, "1.显示最新添加且是图片文章（有上传首页图片）的文章列表",
     kCurrentFolderNote, "ViewPicArticle.htm", 450, 230, false, {{"SelectPicStyle", 8}}, nullptr, false, "图片文章列表"},
    {"GetSlideArticle", "../LabelJS/GetSlideArticle.js", false, "幻灯片文章标签属性设置", nullptr, 0, kSlideParams,
     kSlideRows, nullptr, "CheckForm()", false, "1.此标签作用：显示最新添加且具有幻灯属性的图片文章",
     kCurrentFolderNote, "ViewSlide.htm", 400, 180, false, {}, nullptr, false, "幻灯片文章"},
    {"GetStripArticle", "../LabelJs/GetStripArticle.JS", false, "今日头条文章标签属性设置", nullptr, 0, kStripParams,
     kStripRows, nullptr, "InsertScriptFun()", false, "1.此标签作用：显示最新添加且具有头条属性的文章",
     kCurrentFolderNote, "ViewStrip.htm", 400, 180, false, {}, nullptr, false, "今日头条文章"},
};

}  // namespace

// The span views a constant array, so callers may keep it and the entry pointers taken from it.
std::span<const LabelWizardInfo> articleWizards() { return kWizards; }

// No range check is made: `w` must be an enumerator whose number is a valid index, 0
// (GetArticleList) to 11 (GetStripArticle).
const LabelWizardInfo& articleWizard(ArticleWizard w) { return kWizards[static_cast<size_t>(w)]; }

}  // namespace qw::tmpl
