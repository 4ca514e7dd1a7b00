/*
 * Holds, as constant tables, the dialogs that create or edit template labels for picture and
 * download lists. Each wizard has two tables: a LabelParam array with the kind and defaults of the
 * label's values in stored order, and a WizardRow array that lays out the form. Cells point back
 * to a value by its position, counted from 1, so the two tables must be changed together. One
 * LabelWizardInfo row joins them with the captions, script, preview and closing call, and
 * mediaWizard() finds that row by its enum position for the page template.
 */
#include "template/wizards/media/MediaWizards.h"

#include "template/wizards/WizardCells.h"

namespace qw::tmpl {

namespace {

using enum ParamKind;
using W = Widget;
using namespace cells;

// A reference to the shared block set, not a copy; constexpr allows this because the set has
// static storage. The download wizards use it, while the picture wizards with a navigation row
// take kNavHtml.
constexpr const WizardBlocks& kNav = kNavBlocks;
// In blocks(13, 12, kMoreLink) the first number is the value to show and the second is the type
// that picks the text or the picture field. A stored 0 followed by 更多 therefore puts 更多 into
// MoreLinkWord.
constexpr const WizardBlocks& kMoreLink = kMoreLinkBlocks;
// One value serves both the colour and the picture field, and the type before it decides which is
// filled. A stored 1 followed by bg.gif fills PicMenuBg and leaves ColorMenuBg empty.
constexpr const WizardBlocks& kMenuBg = kMenuBgBlocks;
// The picture wizards' navigation text is followed by " 支持HTML".
constexpr WizardBlocks kNavHtml{"NavType", "NavWord", "TxtNavi", "NavPic", "NaviPic", " 支持HTML"};

// Each entry is the stored number, a colon and its label, with a bar between entries. The labels
// carry markup, so the quotes inside the title texts are written as entities; plain ones would end
// the attribute early.
constexpr const char* kPictureProperties =
    "0:全部图片|1:<span title=\"可以利用这个属性制作 &quot;推荐图片&quot; 栏目\">推荐</span>|"
    "2:<span title=\"可以利用这个属性制作 &quot;热门图片&quot; 栏目\">热门</span>";
// The word before each colon is what the label stores: a stored up marks 向上滚动. Changing a key
// would leave labels already stored with the old word unmatched.
constexpr const char* kDirections = "left:向左滚动|right:向右滚动|up:向上滚动|down:向下滚动";

// A page may change only the value number and the caption. The field name is fixed, so a form can
// hold one such cell; the marquee names its outer box MarqueeWidth and MarqueeHeight, which keeps
// the two sizes apart.
constexpr WizardCell width(int value, const char* caption = "图片设置 宽") {
  return number(value, caption, "PicWidth", "图片宽度", "像素");
}
// Takes the value right after width() in each table here, as in width(3), height(4).
constexpr WizardCell height(int value, const char* caption = "像素 高") {
  return number(value, caption, "PicHeight", "图片高度", "像素");
}
// The value is a column and a direction as text, such as ID Asc or Hits Desc, not the number of an
// option.
constexpr WizardCell pictureSort(int value) { return sort(value, "PictureSort", kPictureSorts); }
// The stored text must match an option in case as well: a label holding id desc marks no entry,
// although ID Desc is offered.
constexpr WizardCell downLoadSort(int value) { return sort(value, "DownLoadSort", kDownLoadSorts); }
// The id goes on the table row, while the input inside keeps the id of its field, ContentLen. The
// two must stay different.
constexpr WizardRow contentLen(int value) { return {.left = number(value, "内容字数", "ContentLen"), .id = "ContentLenArea"}; }
// Needs the navigation text or picture to be stored right after its type, so navRow(16) covers
// values 16 and 17. With 0 and · the text field TxtNavi gets the dot; with an empty type and
// nav.gif the picture type is marked and NaviPic gets the file name.
constexpr WizardRow navRow(int type) { return {.left = navType(type), .right = blocks(type + 1, type, kNavHtml), .id = "style40"}; }
// A single cell over both columns, so it has no right-hand partner and uses up one value.
constexpr WizardRow splitRow(int value) { return {.left = picture(value), .id = "style41", .span = true}; }
// Covers two neighbouring values, the date rule and then the alignment: dateRow(19) reads 19 and
// 20. The parameter table must keep them side by side and in this order.
constexpr WizardRow dateRow(int rule) { return {.left = dateRule(rule), .right = align(rule + 1), .id = "style42"}; }

// GetPictureList: 20 values.
constexpr LabelParam kListParams[] = {
    {Text, "", "0"}, {Flag, "", "true"}, {Text, "130"}, {Text, "90"}, {}, {Text, "", "0"}, {Text, "1"},
    {Text, "50"}, {Text, "30"}, {Text, "10"}, {}, {Text, "", "0"}, {}, {Text, "5"}, {}, {Text, "", "0"}, {}, {}, {},
    {Text, "", "left"},
};
// The numbers are positions in kListParams, except in folder(2), where 2 is the channel whose
// folders are offered; the chosen folder is value 1 and kSubFolders is value 2. Rows follow the
// screen, not the label: value 14 stands beside 10, and 11 comes near the end. A default in second
// place, like 130, also replaces an empty stored value, whereas one in third place, like the 0 of
// the navigation type, is used for new labels only.
constexpr WizardRow kListRows[] = {
    {folder(2), kSubFolders},
    {width(3), height(4)},
    {openType(5)},
    {radios(6, "图片属性", "PictureProperty", kPictureProperties, Match::Number)},
    {pictureStyles(7)},
    contentLen(8),
    {number(9, "标题字数", "TitleLen")},
    {number(10, "图片数量", "PicPictureNumber"), number(14, "每行数量", "ColNumber")},
    navRow(16),
    {moreLinkType(12), blocks(13, 12, kMoreLink)},
    splitRow(18),
    dateRow(19),
    {pictureSort(11), text(15, "标题样式", "TitleCss")},
    kStyleSampleRow,
};

// GetLastPictureList: 16 values.
constexpr LabelParam kLastParams[] = {
    {Text, "20"}, {Flag, "", "true"}, {Text, "130"}, {Text, "90"}, {}, {Text, "1"}, {Text, "50"}, {Text, "30"}, {},
    {Text, "5"}, {}, {Text, "", "0"}, {}, {}, {}, {Text, "", "left"},
};
// Value 1 is the page size here instead of a folder, so there is no folder cell, yet kSubFolders
// still edits value 2. Without a property, a picture count and a more link, the later numbers are
// lower than in kListRows: the style is 6 instead of 7 and the navigation type 12 instead of 16.
constexpr WizardRow kLastRows[] = {
    {text(1, "每页数量", "PerPageNumber"), kSubFolders},
    {width(3), height(4)},
    {openType(5)},
    {pictureStyles(6)},
    contentLen(7),
    {number(8, "标题字数", "TitleLen")},
    {number(10, "每行数量", "ColNumber")},
    navRow(12),
    splitRow(14),
    dateRow(15),
    {pictureSort(9), text(11, "标题样式", "TitleCss")},
    kStyleSampleRow,
};

// GetCirPictureList: 22 values; the folder boxes' four come last but show first.
constexpr LabelParam kCirParams[] = {
    {Text, "130"}, {Text, "90"}, {}, {Text, "", "0"}, {Text, "1"}, {Text, "50"}, {Text, "30"}, {Text, "10"}, {},
    {Text, "", "0"}, {}, {Text, "5"}, {}, {Text, "", "0"}, {}, {}, {}, {Text, "", "left"}, {Text, "1"}, {},
    {Text, "", "0"}, {},
};
// The first two rows form the first fieldset, because the wizard's split is 2; a row added to that
// group needs a higher split. They edit values 19 to 22, which follow the picture values in the
// label, so {$GetCirPictureList(...)} with eighteen empty values and then 3 shows 3 as ColNum.
// Values after the 22nd are not shown.
constexpr WizardRow kCirRows[] = {
    {number(19, "栏目列数", "ColNum", "排列列数"), text(20, "栏目名称样式", "FolderCss")},
    {menuBgType(21), blocks(22, 21, kMenuBg)},
    {width(1), height(2)},
    {openType(3)},
    // The picture property is not offered here; the hidden row still posts it.
    {.left = radios(4, "图片属性", "PictureProperty", kPictureProperties, Match::Number), .hidden = true},
    {pictureStyles(5)},
    contentLen(6),
    {number(7, "标题字数", "TitleLen")},
    {number(8, "图片数量", "PicPictureNumber"), number(12, "每行数量", "ColNumber")},
    navRow(14),
    {moreLinkType(10), blocks(11, 10, kMoreLink)},
    splitRow(16),
    dateRow(17),
    {pictureSort(9), text(13, "标题样式", "TitleCss")},
    kStyleSampleRow,
};

// GetCorrelativePicture: 14 values; the first is the number of pictures.
constexpr LabelParam kCorrelativeParams[] = {
    {Text, "10"}, {Text, "5"}, {Text, "130"}, {Text, "90"}, {}, {Text, "5"}, {Text, "50"}, {Text, "30"}, {},
    {Text, "", "0"}, {}, {}, {}, {Text, "", "left"},
};
// There is no folder or sub-folder cell, so the counts take values 1 and 2 and the sizes still
// start at 3. The style defaults to 5 rather than 1, and a new label therefore closes with
// SelectPicStyle(5).
constexpr WizardRow kCorrelativeRows[] = {
    {number(1, "图片数量", "PicPictureNumber"), number(2, "每行数量", "ColNumber")},
    {width(3), height(4)},
    {openType(5)},
    {pictureStyles(6)},
    contentLen(7),
    {number(8, "标题字数", "TitleLen")},
    {text(9, "标题样式", "TitleCss")},
    navRow(10),
    splitRow(12),
    dateRow(13),
    kStyleSampleRow,
};

// GetStripPicture: 16 values.
constexpr LabelParam kStripParams[] = {
    {Text, "", "0"}, {Flag, "", "true"}, {Text, "130"}, {Text, "90"}, {}, {Text, "1"}, {Text, "50"}, {Text, "30"},
    {Text, "10"}, {Text, "5"}, {}, {Text, "", "0"}, {}, {}, {}, {Text, "", "left"},
};
// Neither a sort nor a more link is offered, so the title style is value 11 and the navigation
// type 12. The two counts are neighbours, 9 and 10, unlike 10 and 14 in kListRows.
constexpr WizardRow kStripRows[] = {
    {folder(2), kSubFolders},
    {width(3), height(4)},
    {openType(5)},
    {pictureStyles(6)},
    contentLen(7),
    {number(8, "标题字数", "TitleLen")},
    {text(11, "标题样式", "TitleCss")},
    {number(9, "图片数量", "PicPictureNumber"), number(10, "每行数量", "ColNumber")},
    navRow(12),
    splitRow(14),
    dateRow(15),
    kStyleSampleRow,
};

// GetSlidePicture: 10 values.
constexpr LabelParam kSlideParams[] = {
    {Text, "", "0"}, {Flag, "", "true"}, {Text, "120"}, {Text, "100"}, {Text, "5"}, {}, {Flag, "", "true"},
    {Text, "30"}, {}, {Text, "5000"},
};
// The title switch is value 7 and the link target value 6, although the switch is shown first;
// swapping the numbers to suit the screen would mix up stored labels. A new label shows titles,
// but an empty stored switch reads as no. The interval is in milliseconds, so the default of 5000
// is five seconds.
constexpr WizardRow kSlideRows[] = {
    {folder(2), kSubFolders},
    {width(3, "图片设置 宽度"), height(4, "像素 高度")},
    {number(5, "图片数量", "PictureListNumber"), note("列出的图片数量")},
    {radios(7, "显示名称", "ShowTitle", "true:显示|false:不显示"), openType(6)},
    {number(8, "标题字数", "TitleLen"), note(kCharNote)},
    {text(9, "标题样式", "TitleCss"), note(kCssNote)},
    {number(10, "效果变换间隔时间", "ChangeTime", "间隔时间"), note("单位:毫秒")},
};

// GetMarqueePicture: 14 values.
constexpr LabelParam kMarqueeParams[] = {
    {Text, "", "0"}, {Flag, "", "true"}, {}, {}, {Text, "450"}, {Text, "120"}, {}, {Flag, "", "true"},
    {Text, "130"}, {Text, "90"}, {Text, "30"}, {Text, "10"}, {Text, "30"}, {},
};
// Two sizes are edited: values 5 and 6 are the scrolling area, 450 by 120 by default, and 9 and 10
// a single picture, 130 by 90. The title radios call SetStatus, and the wizard's closing call runs
// it once more with value 8, so the page starts in the state of the label: SetStatus('True') for a
// new one.
constexpr WizardRow kMarqueeRows[] = {
    {folder(2), kSubFolders},
    {select(3, "滚动方向", "MarqueeDirection", kDirections), pictureSort(4)},
    {number(5, "宽高设置 占据宽度", "MarqueeWidth", "占据宽度", "像素"), number(6, "占据高度", "MarqueeHeight", nullptr, "像素")},
    {openType(7), radios(8, "显示名称", "ShowTitle", kYesNo, Match::Exact, "SetStatus({v});")},
    {width(9, "图片大小 图片宽度"), height(10, "图片高度")},
    {number(11, "滚动速度", "MarqueeSpeed"), number(12, "图片数量", "PicPictureNumber")},
    {number(13, "标题字数", "TitleLen"), text(14, "标题样式", "TitleCss")},
};

// GetDownLoadList: 20 values.
constexpr LabelParam kDownListParams[] = {
    {Text, "", "0"}, {Flag, "", "true"}, {Flag, "", "false"}, {}, {Text, "0"}, {Text, "10"}, {Text, "20"},
    {Text, "30"}, {}, {Text, "1"}, {}, {Text, "", "0"}, {}, {Text, "", "0"}, {}, {}, {}, {Text, "", "left"}, {}, {},
};
// The channel is 3 here, so folder(3) lists download folders, while the 3 in yesNo(3, ...) is a
// value number. The more link row shows only while value 5, the property, is zero: a stored 1
// hides it, but its text is still filled in and posted. An empty property falls back to 0 and
// keeps the row visible. The withId() cells carry ids of their own, such as DownLoadListNumber2,
// in place of the field name.
constexpr WizardRow kDownListRows[] = {
    {folder(3), kSubFolders},
    {yesNo(3, "显示栏目", "ShowClassName"), openType(4)},
    {radios(5, "下载属性", "DownLoadProperty", "0:全部下载|1:推荐|2:热门", Match::Number, "SetStatus(this);"),
     note("选择属性可以制作&quot;推荐下载&quot; 和&quot;热门下载&quot; 等栏目")},
    {withId(number(6, "下载数量", "DownLoadListNumber"), "DownLoadListNumber2"),
     withId(number(7, "下载行距", "RowHeight"), "RowHeight2")},
    {number(8, "标题字数", "TitleLen"), downLoadSort(9)},
    // The display style is kept for later use: its cell is never shown but posts its value.
    {number(10, "排列列数", "ColNumber"),
     hiddenCell(select(11, "显示方式 (预留功能)", "ShowStyle", "1:下载名称列表|2:下载名称+缩略图", Match::Number))},
    {navType(12), blocks(13, 12, kNav)},
    {.left = moreLinkType(14), .right = blocks(15, 14, kMoreLink), .id = "MoreLinkArea", .hiddenUnlessZero = 5},
    spanRow(withId(picture(16), "SubmitPic2")),
    {withId(dateRule(17), "select2"), withId(align(18), "select3")},
    {text(19, "标题样式", "TitleCss"), text(20, "日期样式", "DateCss")},
};

// GetLastDownLoadList: 15 values.
constexpr LabelParam kDownLastParams[] = {
    {Text, "20"}, {Text, "20"}, {Flag, "", "true"}, {}, {Text, "30"}, {}, {Flag, "", "true"}, {}, {Text, "", "0"},
    {}, {}, {}, {Text, "", "left"}, {}, {},
};
// With no folder cell, the sub-folder switch is an ordinary yes/no cell on value 7. The button
// after the style list has its page and its 480 by 300 window written into the markup; they repeat
// the preview settings of this wizard in kWizards, so change both places together.
constexpr WizardRow kDownLastRows[] = {
    {number(1, "每页数量", "PerPageNumber", "下载数量"), number(2, "下载行距", "RowHeight")},
    {yesNo(3, "显示栏目", "ShowClassName"), openType(4)},
    {number(5, "标题字数", "TitleLen"), downLoadSort(6)},
    {yesNo(7, "包含子栏目", "IncludeSubClass"),
     {.widget = W::Select, .value = 8, .caption = "选择样式", .field = "ShowStyle", .options = "1:样式一|2:样式二",
      .after = " <input type=\"button\" class=\"buttonstyle\" value=\"查看样式\" onClick=\"window.open('../View/"
               "ViewpageDownLoadList.htm','new','left=250,top=50,width=480,height=300');\">",
      .match = Match::Number}},
    {navType(9), blocks(10, 9, kNav)},
    spanRow(picture(11)),
    {dateRule(12), align(13)},
    {text(14, "标题样式", "TitleCss"), text(15, "日期样式", "DateCss")},
};

// GetCirDownLoadList: 19 values, in two fieldsets.
constexpr LabelParam kDownCirParams[] = {
    {Text, "2"}, {}, {Text, "", "0"}, {}, {Flag, "", "false"}, {}, {Text, "10"}, {Text, "20"}, {Text, "30"}, {},
    {Text, "", "0"}, {}, {Text, "", "0"}, {}, {}, {}, {Text, "", "left"}, {}, {},
};
// The first two rows, values 1 to 4, make up the folder fieldset and the rest the list fieldset,
// as split 2 says. Here the folder values lead the label, whereas GetCirPictureList stores them
// last, so the numbers of the two tables cannot be exchanged.
constexpr WizardRow kDownCirRows[] = {
    {number(1, "栏目列数", "ColNumber", "排列列数"), text(2, "栏目名称样式", "FolderCss")},
    {menuBgType(3), blocks(4, 3, kMenuBg)},
    {yesNo(5, "显示栏目", "ShowClassName"), openType(6)},
    {number(7, "下载数量", "DownLoadListNumber"), number(8, "下载行距", "RowHeight")},
    {number(9, "标题字数", "TitleLen"), downLoadSort(10)},
    {navType(11), blocks(12, 11, kNav)},
    {moreLinkType(13), blocks(14, 13, kMoreLink)},
    spanRow(picture(15)),
    {dateRule(16), align(17)},
    {text(18, "标题样式", "TitleCss"), text(19, "日期样式", "DateCss")},
};

// GetCorrelativeDownLoad: 12 values; the first (the channel) has no field.
constexpr LabelParam kDownCorrelativeParams[] = {
    {}, {Text, "10"}, {Text, "20"}, {Text, "30"}, {Text, "1"}, {}, {Text, "", "0"}, {}, {}, {}, {Text, "", "left"}, {},
};
// Numbering starts at 2 because value 1 is not edited: the wizard's constant 3 is written in its
// place, and the page's field list begins with =3. A stored label starting with x,5 thus shows 5
// as the number of downloads and drops the x.
constexpr WizardRow kDownCorrelativeRows[] = {
    {number(2, "下载数量", "CorrelativeDownLoadNumber"), number(3, "下载行距", "RowHeight")},
    {number(4, "标题字数", "TitleLen"), note(kCharNote)},
    {number(5, "排列列数", "ColNumber"), openType(6)},
    {navType(7), blocks(8, 7, kNav)},
    spanRow(picture(9)),
    {withId(dateRule(10), "select2"), withId(align(11), "select3")},
    {text(12, "标题样式", "TitleCss"), note(kCssNote)},
};

// Rows must stand in the order of MediaWizard, since the enum value is the index. The number in
// closing is the value passed to the script and has to follow the style cell: 7 for
// GetPictureList, 6 for GetLastPictureList, 5 for GetCirPictureList. A null flag leaves LabelFlag
// empty. Where labelIdAnywhere is left out, a posted LabelID does not open the label. Designated
// initializers must keep the member order of LabelWizardInfo.
constexpr LabelWizardInfo kWizards[] = {
    {.function = "GetPictureList", .script = "../LabelJS/GetPictureList.JS", .commonFirst = false,
     .legend = "栏目图片列表标签属性设置", .legend2 = nullptr, .split = 0, .params = kListParams, .rows = kListRows,
     .flag = nullptr, .okCall = "InsertScriptFun()", .siteWide = false, .note1 = "1.显示最新添加的图片",
     .note2 = kCurrentFolderNote, .preview = "ViewPicArticle.htm", .previewWidth = 450, .previewHeight = 230,
     .previewInNote2 = false, .closing = {{"SelectPicStyle", 7}}, .constant = nullptr, .returnChannel = false,
     .caption = "栏目图片列表", .labelIdAnywhere = true},
    {.function = "GetLastPictureList", .script = "../LabelJS/GetLastPictureList.js", .commonFirst = false,
     .legend = "分页显示图片列表标签属性设置", .legend2 = nullptr, .split = 0, .params = kLastParams,
     .rows = kLastRows, .flag = nullptr, .okCall = "InsertScriptFun()", .siteWide = false, .note1 = "1.图片中心通用",
     .note2 = "2.分页显示本栏目下的所有图片组", .preview = "ViewPagePicturelist.htm", .previewWidth = 450,
     .previewHeight = 230, .previewInNote2 = false, .closing = {{"SelectPicStyle", 6}}, .constant = nullptr,
     .returnChannel = false, .caption = "分页显示图片列表", .labelIdAnywhere = true},
    {.function = "GetCirPictureList", .script = "../LabelJS/GetCirPictureList.JS", .commonFirst = false,
     .legend = "栏目属性设置", .legend2 = "栏目图片列表标签属性设置", .split = 2, .params = kCirParams,
     .rows = kCirRows, .flag = nullptr, .okCall = "InsertScriptFun()", .siteWide = false,
     .note1 = "显示最新添加的图片", .note2 = "", .preview = "ViewPicArticle.htm", .previewWidth = 450,
     .previewHeight = 230, .previewInNote2 = false, .closing = {{"SelectPicStyle", 5}}, .constant = nullptr,
     .returnChannel = false, .caption = "图片栏目框", .labelIdAnywhere = true},
    {.function = "GetCorrelativePicture", .script = "../LabelJS/GetCorrelativePicture.JS", .commonFirst = false,
     .legend = "相关图片列表标签属性设置", .legend2 = nullptr, .split = 0, .params = kCorrelativeParams,
     .rows = kCorrelativeRows, .flag = nullptr, .okCall = "InsertScriptFun()", .siteWide = false,
     .note1 = "此标签作用：根据图片组关键字列出相关的图片", .note2 = "作用范围：图片内容页",
     .preview = "ViewCorrelativeArticle.htm", .previewWidth = 450, .previewHeight = 280, .previewInNote2 = false,
     .closing = {{"SelectPicStyle", 6}}, .constant = nullptr, .returnChannel = false, .caption = "相关图片列表",
     .labelIdAnywhere = true},
    {.function = "GetStripPicture", .script = "../LabelJs/GetStripPicture.JS", .commonFirst = false,
     .legend = "今日头条图片列表标签属性设置", .legend2 = nullptr, .split = 0, .params = kStripParams,
     .rows = kStripRows, .flag = nullptr, .okCall = "InsertScriptFun()", .siteWide = false,
     .note1 = "1.显示最新添加且具有头条属性的图片", .note2 = kCurrentFolderNote, .preview = "ViewStripPicture.htm",
     .previewWidth = 450, .previewHeight = 270, .previewInNote2 = false, .closing = {{"SelectPicStyle", 6}},
     .constant = nullptr, .returnChannel = false, .caption = "今日头条图片", .labelIdAnywhere = true},
    {.function = "GetSlidePicture", .script = "../LabelJs/GetSlidePicture.JS", .commonFirst = false,
     .legend = "图片幻灯片标签属性设置", .legend2 = nullptr, .split = 0, .params = kSlideParams, .rows = kSlideRows,
     .flag = nullptr, .okCall = "CheckForm()", .siteWide = false,
     .note1 = "1.此标签作用：显示最新添加且具有幻灯属性的图片图片", .note2 = kCurrentFolderNote,
     .preview = "ViewSlide.htm", .previewWidth = 400, .previewHeight = 180, .previewInNote2 = false, .closing = {},
     .constant = nullptr, .returnChannel = false, .caption = "图片幻灯片"},
    {.function = "GetMarqueePicture", .script = "../LabelJS/GetMarqueePicture.JS", .commonFirst = false,
     .legend = "连续滚动图片标签属性设置", .legend2 = nullptr, .split = 0, .params = kMarqueeParams,
     .rows = kMarqueeRows, .flag = nullptr, .okCall = "InsertScriptFun()", .siteWide = false,
     .note1 = "1.此标签作用：显示最新添加且具有滚动属性的图片组", .note2 = kCurrentFolderNote,
     .preview = "ViewMarqueePicture.htm", .previewWidth = 450, .previewHeight = 230, .previewInNote2 = false,
     .closing = {{"SetStatus", 8, true}}, .constant = nullptr, .returnChannel = false, .caption = "连续滚动图片",
     .labelIdAnywhere = true},
    {.function = "GetDownLoadList", .script = "../LabelJS/GetDownLoadList.JS", .commonFirst = false,
     .legend = "栏目下载列表标签属性设置", .legend2 = nullptr, .split = 0, .params = kDownListParams,
     .rows = kDownListRows, .flag = nullptr, .okCall = "InsertScriptFun()", .siteWide = false,
     .note1 = "1.显示最新添加的下载",
     .note2 = "2.当选择栏目为<font color=\"red\">&quot;当前栏目&quot;</font>,则此标签在网站首页、频道首页、栏目、内容页通用",
     .preview = "ViewArticleList.htm", .previewWidth = 450, .previewHeight = 280, .previewInNote2 = false,
     .closing = {}, .constant = nullptr, .returnChannel = false, .caption = "栏目下载列表",
     .labelIdAnywhere = true},
    {.function = "GetLastDownLoadList", .script = "../LabelJS/GetLastDownLoadList.JS", .commonFirst = false,
     .legend = "分页显示下载列表标签属性设置", .legend2 = nullptr, .split = 0, .params = kDownLastParams,
     .rows = kDownLastRows, .flag = "1", .okCall = "InsertScriptFun()", .siteWide = false,
     .note1 = "(下载中心通用)", .note2 = "分页显示本栏目的所有下载", .preview = "ViewpageDownLoadList.htm",
     .previewWidth = 480, .previewHeight = 300, .previewInNote2 = true, .closing = {}, .constant = nullptr,
     .returnChannel = false, .caption = "分页显示下载列表"},
    {.function = "GetCirDownLoadList", .script = "../LabelJS/GetCirDownLoadList.JS", .commonFirst = true,
     .legend = "栏目属性设置", .legend2 = "下载列表属性设置", .split = 2, .params = kDownCirParams,
     .rows = kDownCirRows, .flag = "1", .okCall = "InsertScriptFun()", .siteWide = false,
     .note1 = "1.此标签一般应用与频道首页", .note2 = "2.显示频道下所有栏目及下载", .preview = "ViewcirArticleList.htm",
     .previewWidth = 450, .previewHeight = 280, .previewInNote2 = false, .closing = {}, .constant = nullptr,
     .returnChannel = false, .caption = "下载栏目框", .breaks = BasicsBreaks::None},
    {.function = "GetCorrelativeDownLoad", .script = "../LabelJS/GetCorrelativeDownLoad.JS", .commonFirst = false,
     .legend = "相关下载列表标签属性设置", .legend2 = nullptr, .split = 0, .params = kDownCorrelativeParams,
     .rows = kDownCorrelativeRows, .flag = "0", .okCall = "InsertScriptFun()", .siteWide = false,
     .note1 = "1.此标签作用：根据下载关键字列出相关的下载", .note2 = "2.作用范围：下载内容页",
     .preview = "ViewCorrelativeDownLoad.htm", .previewWidth = 450, .previewHeight = 280, .previewInNote2 = false,
     .closing = {}, .constant = "3", .returnChannel = false, .caption = "相关下载列表",
     .breaks = BasicsBreaks::After},
};

}  // namespace

// The span views a constant table with static storage, so it stays valid for the whole run and may
// be kept.
std::span<const LabelWizardInfo> mediaWizards() { return kWizards; }

// The index is not checked, so w must be one of the named enumerators; a number cast from
// elsewhere could point past the table.
const LabelWizardInfo& mediaWizard(MediaWizard w) { return kWizards[static_cast<size_t>(w)]; }

}  // namespace qw::tmpl
