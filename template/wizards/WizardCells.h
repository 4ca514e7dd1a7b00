// WizardCells: the constexpr builders of the cells and rows the label
// wizard tables (wizards/article/, wizards/topic/, wizards/media/) are
// written with, and the notes several tables share. Each builder returns a
// plain WizardCell or WizardRow (WizardForm.h); nothing here runs at page
// time.
#pragma once

#include "template/wizards/WizardForm.h"

namespace qw::tmpl::cells {

inline constexpr const char* kCssNote = "已定义的CSS ,要有一定的网页设计基础";
inline constexpr const char* kCharNote = "一个汉字=两个英文字符";
inline constexpr const char* kCurrentFolderNote =
    "2.当选择栏目为<font color=\"red\">&quot;当前栏目(通用)&quot;</font>,则此标签在网站首页、频道首页、栏目、内容页通用";

inline constexpr WizardBlocks kNavPlainPicker{"NavType", "NavWord", "TxtNavi", "NavPic", "NaviPic", " 支持HTML语法",
                                              false, true};

inline constexpr WizardCell kFolder{.widget = Widget::LabelFolder, .value = 1, .caption = "选择栏目"};
inline constexpr WizardCell kSubFolders{.widget = Widget::SubFolders, .value = 2};

constexpr WizardCell number(int value, const char* caption, const char* field, const char* checkCaption = nullptr,
                            const char* after = "") {
  return {.widget = Widget::Text, .value = value, .caption = caption, .field = field, .after = after,
          .check = Check::Number, .checkCaption = checkCaption};
}
constexpr WizardCell text(int value, const char* caption, const char* field, const char* width = "") {
  return {.widget = Widget::Text, .value = value, .caption = caption, .field = field, .width = width};
}
// A text field whose value the browser checks for characters a label may not hold.
constexpr WizardCell checkedText(int value, const char* caption, const char* field, const char* checkCaption) {
  return {.widget = Widget::Text, .value = value, .caption = caption, .field = field, .check = Check::BadChar,
          .checkCaption = checkCaption};
}
constexpr WizardCell select(int value, const char* caption, const char* field, const char* options,
                            Match match = Match::Exact, const char* event = "") {
  return {.widget = Widget::Select, .value = value, .caption = caption, .field = field, .options = options,
          .event = event, .match = match};
}
constexpr WizardCell radios(int value, const char* caption, const char* field, const char* options,
                            Match match = Match::Exact, const char* event = "", const char* emptyAs = nullptr) {
  return {.widget = Widget::Radios, .value = value, .caption = caption, .field = field, .options = options,
          .event = event, .match = match, .emptyAs = emptyAs};
}
constexpr WizardCell blocks(int value, int typeValue, const WizardBlocks& b, Check check = Check::None,
                            const char* checkCaption = nullptr) {
  return {.widget = Widget::Blocks, .value = value, .check = check, .checkCaption = checkCaption, .other = typeValue,
          .blocks = &b};
}
constexpr WizardCell navType(int value) {
  return select(value, "导航类型", "NavType", kNavTypes, Match::First, "SetNavStatus()");
}
constexpr WizardCell moreLinkType(int value) {
  return select(value, "更多链接", "MoreLinkType", kMoreLinkTypes, Match::First, "SetMoreLinkStatus()");
}
constexpr WizardCell menuBgType(int value) {
  return select(value, "表头背景", "MenuBgType", kMenuBgTypes, Match::First, "SetMenuBg()");
}
constexpr WizardCell sort(int value, const char* field = "ArticleSort", const char* options = kArticleSorts) {
  return select(value, "排序方法", field, options);
}
constexpr WizardCell align(int value) { return select(value, "日期对齐", "DateAlign", kAligns); }
constexpr WizardCell yesNo(int value, const char* caption, const char* field) {
  return radios(value, caption, field, kYesNo);
}
constexpr WizardCell picture(int value) {
  return {.widget = Widget::Picture, .value = value, .caption = "分隔图片", .field = "SplitPic"};
}
constexpr WizardCell note(const char* text) { return {.widget = Widget::Note, .options = text}; }
constexpr WizardCell openType(int value) { return {.widget = Widget::OpenType, .value = value}; }
constexpr WizardCell dateRule(int value) {
  return {.widget = Widget::DateRule, .value = value, .caption = "日期格式"};
}
constexpr WizardCell pictureStyles(int value) {
  return {.widget = Widget::PictureStyles, .value = value, .caption = "选择样式"};
}
// The folder selector over a channel's folders ("-1" the folder being published, "0" none).
constexpr WizardCell folder(int channel) {
  return {.widget = Widget::LabelFolder, .value = 1, .caption = "选择栏目", .channel = channel};
}
// The special-topic selector of the first value, its select named `field`.
constexpr WizardCell topics(const char* field) {
  return {.widget = Widget::Topics, .value = 1, .caption = "选择专题", .field = field};
}
// `c` with the element id `id` (its field keeps its name).
constexpr WizardCell withId(WizardCell c, const char* id) {
  c.elementId = id;
  return c;
}
constexpr WizardCell hiddenCell(WizardCell c) {
  c.hiddenCell = true;
  return c;
}
constexpr WizardRow spanRow(WizardCell c) { return {c, {}, "", true}; }
// The row whose area the picture wizards' scripts fill with a sample of the chosen style.
inline constexpr WizardRow kStyleSampleRow = spanRow(note("<div id=\"ViewStylePicArea\"></div>"));

}  // namespace qw::tmpl::cells
