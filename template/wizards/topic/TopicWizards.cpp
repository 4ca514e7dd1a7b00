/*
 * Builds the descriptions of the special-topic label wizards as compile-time tables and hands them
 * out by enum value or as a span. Each wizard pairs a parameter array, which gives the kind and
 * defaults of the label's parts in their written order, with a row array that lays those parts out
 * as form cells. Rows name a part by its position counted from 1, so number(4, ...) in kListRows
 * shows kListParams[3]. kWizards joins both arrays with legends, script, notes, preview and
 * closing call, passing its entries through topic() for the settings they share. Nothing here
 * changes at run time.
 */
#include "template/wizards/topic/TopicWizards.h"

#include "template/wizards/WizardCells.h"

namespace qw::tmpl {

namespace {

using enum ParamKind;
using W = Widget;
using namespace cells;

// These are shorter names bound to the shared block objects, not copies, so the topic wizards
// follow a change to those objects. As constexpr references they need a target with static
// storage.
constexpr const WizardBlocks& kNav = kNavBlocks;
constexpr const WizardBlocks& kMoreLink = kMoreLinkBlocks;
constexpr const WizardBlocks& kMenuBg = kMenuBgBlocks;

// Ready HTML: the quotes are already entities and the font tag is meant as markup, so escaping
// this text again would show the tags. It starts with 2 because it fills note2, under a note1 that
// starts with 1.
constexpr const char* kCurrentTopicNote =
    "2.当选择专题为<font color=\"red\">&quot;当前专题(专题页通用)&quot;</font>,则此标签在专题页通用";
// Shared by the slide and strip wizards, so an edit changes both pages.
constexpr const char* kTopicPageNote =
    "2.当选择栏目为<font color=\"red\">&quot;当前专题(专题页通用)&quot;</font>,则此标签在专题页通用";
// Options are value:caption pairs parted by a bar. A caption may hold markup, as the title
// attributes here do, but a bar inside one would start another pair.
constexpr const char* kPictureProperties =
    "0:全部文章|1:<span title=\"可以利用这个属性制作 &quot;推荐图片&quot; 栏目\">推荐</span>|"
    "2:<span title=\"可以利用这个属性制作 &quot;热门图片&quot; 栏目\">热门</span>";

// GetSpecialArticleList: 18 values.
constexpr LabelParam kListParams[] = {
    {Text, "", "0"}, {YesNo, "", "false"}, {}, {Text, "10"}, {Text, "20"}, {Text, "30"}, {}, {Text, "1"},
    {YesNo, "", "false"}, {Text, "", "0"}, {}, {Text, "", "0"}, {}, {}, {}, {Text, "", "left"}, {}, {},
};
// A default in second place of a parameter also fills a part missing from a stored label; one in
// third place shows on a new label. So GetSpecialArticleList(S1,true) opens with TitleLen 30, but
// with no "left" marked for part 16. In blocks(11, 10, ...) part 10 chooses which field shows part
// 11: type 1 with dot.gif fills NaviPic. The last text of a checked cell goes to CheckBadChar and
// may differ from the caption: part 17 is captioned 标题样式 but passes 内容样式.
constexpr WizardRow kListRows[] = {
    {topics("SpecialList")},
    {yesNo(2, "显示栏目", "ShowClassName"), openType(3)},
    {withId(number(4, "文章数量", "ArticleListNumber"), "ArticleListNumber2"),
     withId(number(5, "文章行距", "RowHeight"), "RowHeight2")},
    {number(6, "标题字数", "TitleLen"), sort(7)},
    {number(8, "排列列数", "ColNumber"), yesNo(9, "显示图文标志", "ShowPicFlag")},
    {navType(10), blocks(11, 10, kNav, Check::BadChar, "文字导航")},
    // The more link is never drawn for the topic being published.
    {.left = moreLinkType(12), .right = blocks(13, 12, kMoreLink, Check::BadChar, "文字链接"), .id = "MoreLinkArea",
     .hiddenIfCurrent = 1},
    spanRow(withId(picture(14), "SubmitPic2")),
    {dateRule(15), align(16)},
    {checkedText(17, "标题样式", "TitleCss", "内容样式"), checkedText(18, "日期样式", "DateCss", "日期样式")},
};

// GetLastSpecialArticle: 13 values.
constexpr LabelParam kLastParams[] = {
    {Text, "20"}, {Text, "20"}, {YesNo, "", "true"}, {}, {Text, "30"}, {}, {Text, "", "0"}, {}, {}, {},
    {Text, "", "left"}, {}, {},
};
// The first part is a page size, not a topic, so this form has no topic list and the parts start
// one place earlier than in kListRows: openType is 4 as against 3 there, because ShowClassName
// moves from 2 to 3. Take the numbers from kLastParams when copying a row.
constexpr WizardRow kLastRows[] = {
    {withId(number(1, "每页数量", "PerPageNumber", "文章数量"), "PerPageNumber2"),
     withId(number(2, "文章行距", "RowHeight"), "RowHeight2")},
    {yesNo(3, "显示栏目", "ShowClassName"), openType(4)},
    {number(5, "标题字数", "TitleLen"), sort(6)},
    {navType(7), blocks(8, 7, kNav)},
    spanRow(withId(picture(9), "SubmitPic2")),
    {withId(dateRule(10), "select2"), withId(align(11), "select3")},
    {text(12, "标题样式", "TitleCss"), text(13, "日期样式", "DateCss")},
};

// GetArticleTotalSpecialList: 15 values.
constexpr LabelParam kFolderParams[] = {
    {}, {}, {Text, "10"}, {Text, "20"}, {Text, "30"}, {Text, "1"}, {Text, "", "0"}, {}, {Text, "", "0"}, {}, {}, {},
    {Text, "", "left"}, {}, {},
};
// Part 1 is a folder picked from a list that opens with a 0 entry for "please choose". A stored
// folder that the list does not offer marks no folder. The MoreLinkArea row has the same id as in
// kListRows but no hiddenIfCurrent, since part 1 here is not a topic and cannot be the current
// one.
constexpr WizardRow kFolderRows[] = {
    {{.widget = W::TopFolders, .value = 1, .caption = "选择频道"}, openType(2)},
    {withId(number(3, "专题数量", "SpecialListNumber", "文章数量"), "SpecialListNumber2"),
     withId(number(4, "专题行距", "RowHeight", "文章行距"), "RowHeight2")},
    {number(5, "标题字数", "TitleLen"), number(6, "排列列数", "ColNumber")},
    {navType(7), blocks(8, 7, kNav, Check::BadChar, "文字导航")},
    {.left = moreLinkType(9), .right = blocks(10, 9, kMoreLink, Check::BadChar, "文字链接"), .id = "MoreLinkArea"},
    spanRow(withId(picture(11), "SubmitPic2")),
    {dateRule(12), align(13)},
    {checkedText(14, "标题样式", "TitleCss", "内容样式"), checkedText(15, "日期样式", "DateCss", "日期样式")},
};

// GetCirChannelSpecialList: 17 values, in two fieldsets.
constexpr LabelParam kCirParams[] = {
    {Text, "2"}, {}, {Text, "", "0"}, {}, {Text, "10"}, {Text, "20"}, {Text, "30"}, {}, {Text, "", "0"}, {},
    {Text, "", "0"}, {}, {}, {}, {Text, "", "left"}, {}, {},
};
// The first two rows describe the columns and the rest the topic list inside them, which is where
// the wizard's split of 2 falls; moving a row across that border means changing split too. Part 3
// chooses the meaning of part 4. A new label starts with "0", a background colour, while a stored
// label with part 3 empty and part 4 bg.gif opens as a background picture.
constexpr WizardRow kCirRows[] = {
    {number(1, "栏目列数", "ColNumber", "排列列数"), text(2, "频道名称样式", "FolderCss")},
    {menuBgType(3), blocks(4, 3, kMenuBg)},
    {withId(number(5, "专题数量", "SpecialListNumber", "文章数量"), "SpecialListNumber2"),
     withId(number(6, "专题行距", "RowHeight", "文章行距"), "RowHeight2")},
    {number(7, "标题字数", "TitleLen"), openType(8)},
    {navType(9), blocks(10, 9, kNav)},
    {moreLinkType(11), blocks(12, 11, kMoreLink)},
    spanRow(withId(picture(13), "SubmitPic2")),
    {dateRule(14), align(15)},
    {text(16, "标题样式", "TitleCss"), text(17, "日期样式", "DateCss")},
};

// GetLastChannelSpecialList: 11 values.
constexpr LabelParam kLastFolderParams[] = {
    {Text, "10"}, {}, {Text, "30"}, {Text, "20"}, {Text, "", "0"}, {}, {}, {}, {Text, "", "left"}, {}, {},
};
// Title length is part 3 and row height part 4, the reverse of the other list wizards, so the
// defaults stand as 30 then 20. Exchanging either the parameters or the cell numbers alone would
// put each value in the other's field.
constexpr WizardRow kLastFolderRows[] = {
    {number(1, "每页数量", "PerPageNumber", "文章行距"), openType(2)},
    {number(3, "标题字数", "TitleLen"), withId(number(4, "专题行距", "RowHeight", "文章行距"), "RowHeight2")},
    {navType(5), blocks(6, 5, kNav, Check::BadChar, "文字导航")},
    spanRow(withId(picture(7), "SubmitPic2")),
    {dateRule(8), align(9)},
    {checkedText(10, "标题样式", "TitleCss", "内容样式"), checkedText(11, "日期样式", "DateCss", "日期样式")},
};

// GetSpecialMarqueeArticle: 14 values; the scrolling style reads as a number.
constexpr LabelParam kMarqueeParams[] = {
    {Text, "", "0"}, {Text, "150"}, {Text, "20"}, {Text, "5"}, {}, {}, {}, {Text, "30"}, {Number, "", "0"},
    {Text, "10"}, {}, {}, {}, {},
};
// Part 9 is written as a bare argument into the closing SetDisabled script, so its kind has to
// stay Number: text such as x then becomes 0. FirstNumber marks the first option for 0 and the
// second for another number. A stored 2 therefore checks 纵向间隔滚动 while the closing call still says
// SetDisabled(2). In the click handler {v} stands for the option's own value, giving
// SetDisabled(0) and SetDisabled(1).
constexpr WizardRow kMarqueeRows[] = {
    {topics("SpecialID")},
    {withId(number(2, "宽高设置 占据宽度", "MarqueeWidth", "占据宽度", "像素"), "MarqueeWidth2"),
     number(3, "占据高度", "MarqueeHeight", nullptr, "像素")},
    {number(4, "滚动速度", "MarqueeSpeed"),
     withId(select(5, "滚动方向", "MarqueeDirection", "left:向左滚动|right:向右滚动|up:向上滚动|down:向下滚动"), "select3")},
    {openType(6), sort(7)},
    {number(8, "标题字数", "TitleLen"),
     radios(9, "滚动方式", "MarqueeStyle", "0:默认方式|1:纵向间隔滚动", Match::FirstNumber, "SetDisabled({v});")},
    {number(10, "文章数量", "MarqueeArticleNumber"), withId(dateRule(11), "select4")},
    {{.widget = W::Color, .value = 12, .caption = "背景颜色", .field = "MarqueeBgcolor"}},
    {text(13, "标题样式", "TitleCss"), text(14, "日期样式", "DateCss")},
};

// GetSpecialPicArticleList: 13 values; the article property reads as a number.
constexpr LabelParam kPicParams[] = {
    {Text, "", "0"}, {Text, "130"}, {Text, "90"}, {}, {YesNo, "", "true"}, {Number, "", "0"}, {Text, "1"},
    {Text, "50"}, {Text, "30"}, {Text, "10"}, {}, {Text, "5"}, {},
};
// Part 6 is compared as a number, so a stored y reads as 0 and checks the first property instead
// of leaving the group without a choice. Part 7 drives SelectPicStyle twice: on change through
// this.value, and once as the page opens through the closing call, so the sample matches a stored
// style from the start.
constexpr WizardRow kPicRows[] = {
    {topics("SpecialID")},
    {withId(number(2, "图片设置 宽", "PicWidth", "图片宽度", "像素"), "PicWidth2"),
     withId(number(3, "高", "PicHeight", "图片高度", "像素"), "PicHeight2")},
    {openType(4), yesNo(5, "显示标题", "ShowTitle")},
    {radios(6, "文章属性", "ArticleProperty", kPictureProperties, Match::Number)},
    {select(7, "选择样式", "PicStyle", "1:样式一|2:样式二|3:样式三", Match::Exact, "SelectPicStyle(this.value)"),
     note("选择右边效果预览")},
    {.left = number(8, "内容字数", "ContentLen"), .id = "ContentLenArea"},
    {number(9, "标题字数", "TitleLen")},
    {number(10, "文章数量", "PicArticleNumber"), sort(11)},
    {number(12, "每行数量", "ColNumber"), text(13, "标题样式", "TitleCss")},
    kStyleSampleRow,
};

// GetSpecialSlideArticle: 10 values.
constexpr LabelParam kSlideParams[] = {
    {Text, "", "0"}, {Text, "120"}, {Text, "100"}, {Text, "5"}, {}, {YesNo, "", "true"}, {YesNo, "", "false"},
    {Text, "30"}, {}, {Text, "5000"},
};
// The ShowTitle radios compare with the exact words true and false. That works for a stored FALSE
// or 7 because the YesNo kind of part 6 first turns them into false and true. The change time is
// in milliseconds, so the default 5000 is five seconds.
constexpr WizardRow kSlideRows[] = {
    {topics("SpecialID")},
    {number(2, "图片设置 宽度", "PicWidth", "图片宽度", "像素"), number(3, "高度", "PicHeight", "图片高度", "像素")},
    {withId(number(4, "文章数量", "ArticleListNumber"), "ArticleListNumber2"), openType(5)},
    {radios(6, "显示标题", "ShowTitle", "true:显示|false:不显示"), yesNo(7, "显示图文标志", "ShowPicFlag")},
    {number(8, "标题字数", "TitleLen"), note(kCharNote)},
    {text(9, "标题样式", "TitleCss"), note(kCssNote)},
    {withId(number(10, "效果变换间隔时间", "ChangeTime", "间隔时间"), "ChangeTime2"), note("单位:毫秒")},
};

// GetSpecialStripArticle: 10 values.
constexpr LabelParam kStripParams[] = {
    {Text, "", "0"}, {Text, "1"}, {}, {Text, "1"}, {Text, "20"}, {Text, "30"}, {Text, "", "0"}, {}, {}, {},
};
// One article in one column is the starting point here, against ten articles in kListParams. The
// picture cell keeps its own id, without the SubmitPic2 used by the list wizards.
constexpr WizardRow kStripRows[] = {
    {topics("SpecialID")},
    {number(2, "排列列数", "ColNumber"), openType(3)},
    {number(4, "文章数量", "StripArticleNumber"), number(5, "文章行距", "RowHeight")},
    {number(6, "标题字数", "TitleLen"), note(kCharNote)},
    {navType(7), blocks(8, 7, kNav)},
    spanRow(picture(9)),
    {text(10, "标题样式", "TitleCss"), note(kCssNote)},
};

// Rows common to the topic wizards: the label ID from the query string, a
// refusal that goes back, no line break before the label basics block.
constexpr LabelWizardInfo topic(LabelWizardInfo w) {
  // A refused right then answers with history.back() rather than leaving the user on a dead page.
  w.refuseBack = true;
  // Just Both is narrowed, so a wizard that asks for None, as GetCirChannelSpecialList does, keeps
  // it. Assigning After without the test would give that form a break it has declined.
  if (w.breaks == BasicsBreaks::Both) w.breaks = BasicsBreaks::After;
  return w;
}

// The order must match TopicWizard, because topicWizard() uses the enum value as the index:
// TopicMarquee is 5 and so is GetSpecialMarqueeArticle. A swap would still compile and open the
// wrong form. A flag of "1" replaces the stored one, so a label saved with 2 reopens with 1; a
// null flag lets the stored value through and leaves it empty on a new label. A closing entry
// names a script function and the part passed to it.
constexpr LabelWizardInfo kWizards[] = {
    topic({.function = "GetSpecialArticleList", .script = "../LabelJS/GetSpecialArticleList.js", .commonFirst = false,
           .legend = "专题文章列表标签属性设置", .legend2 = nullptr, .split = 0, .params = kListParams,
           .rows = kListRows, .flag = nullptr, .okCall = "InsertScriptFun()", .siteWide = false,
           .note1 = "1.显示指定专题的文章列表",
           .note2 = "2.当选择&quot;当前专题(专题页通用)&quot;,则标签在专题页通用",
           .preview = "ViewSpecialArticleList.htm", .previewWidth = 450, .previewHeight = 280,
           .previewInNote2 = false, .closing = {}, .constant = nullptr, .returnChannel = false,
           .caption = "专题文章列表"}),
    topic({.function = "GetLastSpecialArticle", .script = "../LabelJS/GetLastSpecialArticle.JS", .commonFirst = false,
           .legend = "分页显示专题文章标签属性设置", .legend2 = nullptr, .split = 0, .params = kLastParams,
           .rows = kLastRows, .flag = "1", .okCall = "InsertScriptFun()", .siteWide = false,
           .note1 = "(专题页通用)", .note2 = "分页显示本专题下的所有文章", .preview = "ViewpageArticleList.htm",
           .previewWidth = 480, .previewHeight = 300, .previewInNote2 = true, .closing = {}, .constant = nullptr,
           .returnChannel = false, .caption = "分页显示专题文章"}),
    topic({.function = "GetArticleTotalSpecialList", .script = "../LabelJS/GetArticleTotalSpecialList.JS",
           .commonFirst = true, .legend = "频道专题汇总标签属性设置", .legend2 = nullptr, .split = 0,
           .params = kFolderParams, .rows = kFolderRows, .flag = nullptr, .okCall = "InsertScriptFun()",
           .siteWide = false, .note1 = "1.显示指定频道的专题列表", .note2 = "2.此标签一般应用于网站首页或专题首页",
           .preview = "ViewSpecialArticleList.htm", .previewWidth = 450, .previewHeight = 280,
           .previewInNote2 = false, .closing = {}, .constant = nullptr, .returnChannel = false,
           .caption = "频道专题汇总"}),
    topic({.function = "GetCirChannelSpecialList", .script = "../LabelJS/GetCirChannelSpecialList.JS",
           .commonFirst = false, .legend = "栏目属性设置", .legend2 = "专题列表属性设置", .split = 2,
           .params = kCirParams, .rows = kCirRows, .flag = "1", .okCall = "InsertScriptFun()", .siteWide = false,
           .note1 = "1.此标签一般应用与频道首页", .note2 = "2.显示频道下所有栏目及文章",
           .preview = "ViewChannelSpecial.htm", .previewWidth = 540, .previewHeight = 310, .previewInNote2 = false,
           .closing = {}, .constant = nullptr, .returnChannel = false, .caption = "频道专题框",
           .breaks = BasicsBreaks::None}),
    topic({.function = "GetLastChannelSpecialList", .script = "../LabelJS/GetLastChannelSpecialList.JS",
           .commonFirst = false, .legend = "分页显示频道专题汇总标签属性设置", .legend2 = nullptr, .split = 0,
           .params = kLastFolderParams, .rows = kLastFolderRows, .flag = "1", .okCall = "InsertScriptFun()",
           .siteWide = false, .note1 = "1.显示当前频道下的所有专题", .note2 = "2.此标签应用于频道专题汇总页",
           .preview = "ViewSpecialArticleList.htm", .previewWidth = 450, .previewHeight = 280,
           .previewInNote2 = false, .closing = {}, .constant = nullptr, .returnChannel = false,
           .caption = "分页显示频道专题"}),
    topic({.function = "GetSpecialMarqueeArticle", .script = "../LabelJS/GetSpecialMarqueeArticle.JS",
           .commonFirst = false, .legend = "滚动专题标签属性设置", .legend2 = nullptr, .split = 0,
           .params = kMarqueeParams, .rows = kMarqueeRows, .flag = nullptr, .okCall = "InsertScriptFun()",
           .siteWide = false, .note1 = "1.此标签作用：显示加入专题且具有滚动属性的文章", .note2 = kCurrentTopicNote,
           .preview = "ViewMarquee.htm", .previewWidth = 400, .previewHeight = 180, .previewInNote2 = false,
           .closing = {{"SetDisabled", 9}}, .constant = nullptr, .returnChannel = false,
           .caption = "滚动专题文章"}),
    topic({.function = "GetSpecialPicArticleList", .script = "../LabelJS/GetSpecialPicArticleList.JS",
           .commonFirst = false, .legend = "图片专题标签属性设置", .legend2 = nullptr, .split = 0,
           .params = kPicParams, .rows = kPicRows, .flag = nullptr, .okCall = "InsertScriptFun()",
           .siteWide = false, .note1 = "1.显示最新添加且是图片文章（有上传首页图片）的文章列表",
           .note2 = kCurrentFolderNote, .preview = "ViewPicArticle.htm", .previewWidth = 450,
           .previewHeight = 230, .previewInNote2 = false, .closing = {{"SelectPicStyle", 7}}, .constant = nullptr,
           .returnChannel = false, .caption = "图片专题文章"}),
    topic({.function = "GetSpecialSlideArticle", .script = "../LabelJS/GetSpecialSlideArticle.JS",
           .commonFirst = false, .legend = "幻灯片专题标签属性设置", .legend2 = nullptr, .split = 0,
           .params = kSlideParams, .rows = kSlideRows, .flag = nullptr, .okCall = "CheckForm()", .siteWide = false,
           .note1 = "1.此标签作用：显示具有幻灯片属性且加入专题的的图片文章", .note2 = kTopicPageNote,
           .preview = "ViewSlide.htm", .previewWidth = 400, .previewHeight = 180, .previewInNote2 = false,
           .closing = {}, .constant = nullptr, .returnChannel = false, .caption = "幻灯片专题文章"}),
    topic({.function = "GetSpecialStripArticle", .script = "../LabelJS/GetSpecialStripArticle.JS",
           .commonFirst = false, .legend = "头条专题标签属性设置", .legend2 = nullptr, .split = 0,
           .params = kStripParams, .rows = kStripRows, .flag = nullptr, .okCall = "InsertScriptFun()",
           .siteWide = false, .note1 = "1.此标签作用：显示加入专题且具有头条属性的文章", .note2 = kTopicPageNote,
           .preview = "ViewStrip.htm", .previewWidth = 400, .previewHeight = 180, .previewInNote2 = false,
           .closing = {}, .constant = nullptr, .returnChannel = false, .caption = "头条专题文章"}),
};

}  // namespace

// The span points at static storage, so callers may keep it for the life of the program.
std::span<const LabelWizardInfo> topicWizards() { return kWizards; }

// There is no range check: w has to be one of the enumerators, 0 to 8. The reference stays valid,
// and its address does not change between calls.
const LabelWizardInfo& topicWizard(TopicWizard w) { return kWizards[static_cast<size_t>(w)]; }

}  // namespace qw::tmpl
