// WizardForm: the controls of the wizard forms of the template area (the
// snippet wizards and the label wizards), drawn from table rows. A wizard
// is a table of rows of cells; each cell is a widget that shows one value
// of the definition or label (by its 1-based position) or none.
//
// Rules kept here:
// - Every value written into markup goes through its escaper; captions,
//   options, events and notes are the table's own markup.
// - An option is chosen by the cell's match rule (exact text, or a whole
//   number compared as a number); a select or radio group marks at most
//   one option.
// - Only digits and the picture folder of the site configuration reach the
//   picture dialog's address.
//
// A WizardForm serves one page of one request (it holds the page's
// services and connection by reference).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qw {
class Services;
namespace db {
class Connection;
}
}  // namespace qw

namespace qw::tmpl {

// How a cell of the form is drawn.
enum class Widget : uint8_t {
  None,         // an empty cell
  Text,         // a text field; `check` says which client check runs when it is left
  Select,       // a select of `options`
  Radios,       // radio buttons of `options`
  Folder,       // the article folder select "ClassList"
  LabelFolder,  // the same with "- 当前栏目(通用)-" (-1) first, telling SetLabelFlag of a change
  SubFolders,   // the checkbox "IncludeSubClass"
  CheckBox,     // a checkbox `field` with the value "true", `after` its caption
  OpenType,     // the link-target chooser (field "OpenType")
  DateRule,     // the date-rule select "DateRule"
  Blocks,       // a text block and a picture block, one shown by the type value `other`
  Picture,      // a read-only picture path with the picture picker and "清除"
  Color,        // a colour text with the colour dialog
  Channels,     // the select "ChannelID" of the open channels, "-不限(建立整站频道导航)-" first
  LinkFolders,  // the select "ClassID" of the friend-link categories, "-列出所有分类的站点-" first
  Note,         // the red note `options`
  Topics,       // the special-topic select `field`: "- 当前专题(专题页通用)-" (-1), "- 不指定专题 -" (0), the
                // article channel's topics; telling SetLabelFlag of a change
  TopFolders,   // the select "ClassID" of the article channel's top folders, "--请选择--" (0) first
  PictureStyles,  // the select "PicStyle" of the five picture styles, telling SelectPicStyle of a change
};

enum class Check : uint8_t { None, Number, BadChar };

// How an option is chosen for a value.
enum class Match : uint8_t {
  Exact,          // the option whose value is the text
  Number,         // the option whose value equals the text as a whole number
  First,          // two options: the first for exactly its own value, else the second
  FirstNumber,    // two options: the second only for a whole number other than the first's
};

// The two blocks of a value given as text (or a colour) or as a picture.
struct WizardBlocks {
  const char* typeField;  // the select that chooses: "0" text, any other value picture
  const char* wordId;
  const char* wordField;
  const char* picId;
  const char* picField;
  const char* wordNote;   // after the text field ("" for none)
  bool colorWord = false; // the text block holds a colour with the colour dialog
  bool plainPicker = false;  // the picture block's picker reads "选择图片" and has no "清除"
};

struct WizardCell {
  Widget widget = Widget::None;
  int value = 0;              // the value shown (1-based position in the definition); 0 for none
  const char* caption = "";   // before the control (markup of the page's own)
  const char* field = "";     // the form field (Text, Select, Radios, CheckBox, Picture, Color)
  const char* options = "";   // Select, Radios: "value:caption|..."; Note: its text
  const char* event = "";     // Select: onChange; Radios: onClick ("{v}" is the option's value)
  const char* after = "";     // after the control
  Check check = Check::None;  // Text and the text block of Blocks
  const char* checkCaption = nullptr;  // the caption the check names (nullptr: `caption`)
  Match match = Match::Exact; // Select and Radios
  int other = 0;              // Blocks: the position of the type value
  const WizardBlocks* blocks = nullptr;
  const char* width = "";     // the control's width ("70%")
  const char* emptyAs = nullptr;  // Radios: the option an empty value chooses (nullptr: none)
  int channel = 1;            // Folder, LabelFolder: the channel whose folders are offered
  bool hiddenCell = false;    // the cell is written hidden (display none); its control still posts
  // The control's element id where it is not its field's name (Picture: the
  // picker button's, "SubmitPic" when none is given).
  const char* elementId = nullptr;
};

struct WizardRow {
  WizardCell left;
  WizardCell right{};
  const char* id = "";  // the row's id ("" for none)
  bool span = false;    // `left` fills the row
  bool hidden = false;  // written hidden (display none)
  int hiddenUnlessZero = 0;  // written hidden unless the value at this position is 0 (0: always shown)
  int hiddenIfCurrent = 0;   // written hidden when the value at this position is "-1" (the item being published)
};

// The option lists and value blocks the wizards of articles share
// ("value:caption|...").
inline constexpr const char* kArticleSorts =
    "ID Desc:文章ID(降序)|ID Asc:文章ID(升序)|AddDate Asc:更新时间(升序)|AddDate Desc:更新时间(降序)|"
    "Hits Asc:点击数(升序)|Hits Desc:点击数(降序)";
inline constexpr const char* kNavTypes = "0:文字导航|1:图片导航";
inline constexpr const char* kMoreLinkTypes = "0:文字链接|1:图片链接";
inline constexpr const char* kArticleProperties = "0:全部文章|1:推荐|2:热门";
inline constexpr const char* kAligns = "left:左对齐|center:居中对齐|right:右对齐";
inline constexpr const char* kYesNo = "true:是|false:否";
inline constexpr const char* kPictureSorts =
    "ID Desc:图片ID(降序)|ID Asc:图片ID(升序)|AddDate Asc:更新时间(升序)|AddDate Desc:更新时间(降序)|"
    "Hits Asc:点击数(升序)|Hits Desc:点击数(降序)";
inline constexpr const char* kDownLoadSorts =
    "ID Desc:下载ID(降序)|ID Asc:下载ID(升序)|AddDate Asc:更新时间(升序)|AddDate Desc:更新时间(降序)|"
    "Hits Asc:点击数(升序)|Hits Desc:点击数(降序)";
inline constexpr const char* kMenuBgTypes = "0:背景颜色|1:背景图片";
inline constexpr WizardBlocks kNavBlocks{"NavType", "NavWord", "TxtNavi", "NavPic", "NaviPic", " 支持HTML语法"};
inline constexpr WizardBlocks kMoreLinkBlocks{"MoreLinkType", "LinkWord", "MoreLinkWord", "LinkPic", "MoreLinkPic", ""};
// The head background of a folder box: a colour (with the colour dialog) or a picture.
inline constexpr WizardBlocks kMenuBgBlocks{"MenuBgType", "MenuBgColor", "ColorMenuBg", "MenuBgPic", "PicMenuBg", "",
                                            true};

class WizardForm {
 public:
  WizardForm(Services& services, db::Connection& db) : services_(services), db_(db) {}

  // The rows `rows` with the values `values` (position i + 1 is values[i]).
  std::string rows(std::span<const WizardRow> rows, const std::vector<std::string>& values);
  // One cell.
  std::string cell(const WizardCell& c, const std::vector<std::string>& values);
  // The form fields that carry each of `count` values, in order, as the
  // client composer reads them: a field name, "Type?TextField:PictureField",
  // "Field=fallback" (the fallback when the form lacks the field) or
  // "=constant" for a value no cell shows (`constant`).
  static std::vector<std::string> sources(std::span<const WizardRow> rows, size_t count,
                                          std::string_view constant = "");
  // What the composer calls each value in its messages (the cells' captions).
  static std::vector<std::string> captions(std::span<const WizardRow> rows, size_t count);
  // The upload folder the picture pickers pass (configuration UpFilesDir
  // without its last character, "/" in front on a site installed at "/").
  std::string pickerPath();

 private:
  Services& services_;
  db::Connection& db_;
  std::string pickerPath_;
  bool pickerPathRead_ = false;
};

// Whether `s` is a whole number as the forms write one (digits only).
bool wizardWholeNumber(std::string_view s);

}  // namespace qw::tmpl
