/*
 * Serves the admin form for the thumbnail and watermark settings and stores what it posts back. A
 * request passes the permission check, opens the settings row, is saved when it is a Modify post,
 * and then has the form built from that same recordset, so the page after a save shows what the
 * row now holds. Saving is driven by kColumns: a first pass checks and collects the texts, a
 * second assigns them, so a bad number leaves the row untouched. The markup and the script at the
 * end of writeForm share element ids, which have to change together.
 */
#include "common/settings/System_Thumb.h"

#include <vector>

#include "common/settings/SettingsMarkup.h"
#include "host/core/StringFunctions.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

using Markup = SettingsMarkup;

// Whole and Short are checked and stored alike, as a long; Fraction is stored as a float and Text
// without conversion.
enum class Kind { Whole, Short, Fraction, Text };

// save keeps pointers to these entries between its two passes, so they must sit in a table that
// outlives the call. Text entries carry no caption because their check cannot fail.
struct Column {
  const char* name;
  Kind kind;
  const char* empty;    // stored for an empty field; nullptr: the empty text as posted
  const char* caption;  // names the field in a failure message
};

// In the order the save assigns them.
const Column kColumns[] = {
    {"RateTF", Kind::Whole, "0", "缩略图大小方式"},
    {"ThumbWidth", Kind::Short, "0", "缩略图宽度"},
    {"ThumbHeight", Kind::Short, "0", "缩略图高度"},
    {"ThumbRate", Kind::Fraction, "0", "比例"},
    {"MarkComponent", Kind::Whole, "0", "图片水印组件"},
    {"MarkType", Kind::Whole, nullptr, "水印类型"},
    {"MarkText", Kind::Text, " ", ""},
    {"MarkFontSize", Kind::Short, "12", "字体大小"},
    {"MarkFontColor", Kind::Text, " ", ""},
    {"MarkFontName", Kind::Text, nullptr, ""},
    {"MarkFontBond", Kind::Whole, nullptr, "字体是否粗体"},
    {"MarkPicture", Kind::Text, " ", ""},
    {"MarkOpacity", Kind::Fraction, "0", "LOGO图片透明度"},
    {"MarkWidth", Kind::Short, "0", "图片坐标位置X"},
    {"MarkHeight", Kind::Short, "0", "图片坐标位置Y"},
    {"MarkTranspColor", Kind::Text, " ", ""},
    {"ThumbComponent", Kind::Whole, nullptr, "生成缩略图组件"},
    {"MarkPosition", Kind::Short, nullptr, "坐标起点位置"},
};

// The whole-number columns are small integers in the database: the worker
// reads them as 16-bit values.
bool valid(Kind kind, const std::string& v) {
  // Without a default label a compiler can warn about a Kind that has no case; the return after
  // the switch covers a value outside the enumerators.
  switch (kind) {
    case Kind::Whole:
    // This check comes ahead of std::stol in save: "99999" is turned down here, so its caption is
    // reported and it never reaches the column.
    case Kind::Short: return SettingsForm::isWholeNumber(v, -32768, 32767);
    case Kind::Fraction: return SettingsForm::isDecimal(v);
    case Kind::Text: return true;
  }
  return false;
}

// These texts are both the option values and what MarkFontName stores, so a changed spelling
// leaves a row with the old one without a selected option.
constexpr const char* kFonts[] = {"宋体", "楷体_GB2312", "新宋体", "黑体", "隶书", "Andale Mono", "Arial",
                                  "Arial Black", "Book Antiqua", "Century Gothic", "Comic Sans MS", "Courier New",
                                  "Georgia", "Impact", "Tahoma", "Times New Roman", "Trebuchet MS",
                                  "Script MT Bold", "Stencil", "Verdana", "Lucida Console"};

// The index is the code stored in ThumbComponent and MarkComponent, and 0 switches the component
// off. componentSelect loops over codes 0 to 3, so order and length are tied to it.
constexpr const char* kComponents[] = {"关闭", "AspJpeg组件", "wsImage组件", "SA-ImgWriter组件"};

// Label, control and attrs go into the markup as given, so a caller has to encode stored values
// first.
std::string row(std::string_view label, std::string_view control, std::string_view attrs = {}) {
  std::string out = "<tr";
  if (!attrs.empty()) out.append(" ").append(attrs);
  out.append(">\n<td width=\"25%\" height=\"26\" align=\"right\" bgcolor=\"#F7F7F7\">").append(label);
  out.append("</td>\n<td bgcolor=\"#FFFFFF\">").append(control).append("</td>\n</tr>\n");
  return out;
}

}  // namespace

std::string System_Thumb::pickerFolder(std::string_view upFilesDir, std::string_view installDir) {
  // The last character goes whatever it is, so the setting has to end in a slash: "UpFiles/" gives
  // "/UpFiles" on a site in "/" and "UpFiles" on one in "/cms/". The test for empty keeps size() -
  // 1 from wrapping round.
  std::string folder(upFilesDir.substr(0, upFilesDir.empty() ? 0 : upFilesDir.size() - 1));
  return installDir == "/" ? "/" + folder : folder;
}

void System_Thumb::render() {
  // Comes ahead of the query and the save and relies on refuse not returning: nothing below tests
  // the right again.
  if (!services().allowed(0, "QWST10004")) form_.refuse();
  auto rs = form_.openRow("SELECT * FROM QW_Thumb");
  // save and writeForm both work on the current row, so a table without rows has to end here.
  if (rs->eof()) raise(db::dberr::RowNotFound, "the thumbnail settings row is missing", "System_Thumb");
  if (form_.posted("Modify")) save(*rs);
  writeForm(*rs);
  rs->close();
}

// Leaves through failSave when a number is bad or the update fails; on success it writes the alert
// and returns, and render goes on to the form.
void System_Thumb::save(db::Recordset& rs) {
  // Holds the checked texts until all fields have been seen. Assigning in the first loop could
  // leave a half-changed row when a later field fails.
  std::vector<std::pair<const Column*, std::string>> values;
  std::vector<std::string> bad;
  for (const Column& c : kColumns) {
    std::string v = form_.value(c.name);
    // An empty ThumbWidth becomes "0" and goes through the number check like a typed one; an empty
    // MarkText becomes a single space. MarkFontName has no substitute and is stored empty.
    if (v.empty() && c.empty) v = c.empty;
    // A select always sends a value; one posted empty leaves its column.
    if (v.empty() && c.kind != Kind::Text) continue;
    // Number texts are trimmed before the check, so " 200 " counts as 200. Text columns keep their
    // spaces, which the single-space substitute depends on.
    if (c.kind != Kind::Text) {
      v = trimmedText(Variant(v));
      if (!valid(c.kind, v)) {
        // Collecting the captions instead of stopping lets one answer name all the wrong fields.
        bad.emplace_back(c.caption);
        continue;
      }
    }
    values.emplace_back(&c, std::move(v));
  }
  // The assignments below rely on failSave not returning.
  if (!bad.empty()) form_.failSave(SettingsForm::numberMessage(bad));

  bool stored = false;
  try {
    for (const auto& [c, v] : values) {
      switch (c->kind) {
        case Kind::Whole:
        case Kind::Short: rs.setField(c->name, Variant(std::stol(v))); break;
        // std::stof takes "0.5" as well as ".8". A number too large for a float throws
        // std::out_of_range, which the second handler turns into a failed save.
        case Kind::Fraction: rs.setField(c->name, Variant(std::stof(v))); break;
        case Kind::Text: rs.setField(c->name, Variant(v)); break;
      }
    }
    stored = SettingsForm::storeRow(rs);
  } catch (const Error&) {
    // Drops the assignments still pending, so the recordset is not left in the middle of an edit;
    // with no edit open there is nothing to cancel.
    if (rs.editMode() != db::Recordset::EditNone) rs.cancelUpdate();
  } catch (const std::exception&) {
    if (rs.editMode() != db::Recordset::EditNone) rs.cancelUpdate();
  }
  if (!stored) form_.failSave("缩略图选项设置失败!");
  write("<script>alert('缩略图选项设置成功!');location.href='System_Thumb.asp';</script>");
}

// A component that cannot be probed shows no support text: this form is
// where a broken component is switched off, so it must still open.
std::string System_Thumb::supportText(int index) {
  // Declared outside the lambda, so a probe that throws leaves it empty and the caption is just
  // the component's name.
  std::string text;
  ignoreErrors([&] { text = services().expiredText(index); });
  return text;
}

void System_Thumb::writeForm(db::Recordset& rs) {
  auto stored = [&](const char* name) { return rs.field(name).text(); };
  auto fraction = [&](const char* name) {
    std::string v = stored(name);
    // Only a leading point is padded: ".5" becomes "0.5", while "0.5" and an empty text stay as
    // they are.
    return !v.empty() && v[0] == '.' ? "0" + v : v;
  };
  auto select = [&](const char* name, std::initializer_list<std::pair<const char*, const char*>> options,
                    std::string_view extra = {}) {
    std::string s = std::string("<select name=\"") + name + "\" id=\"" + name + "\"";
    if (!extra.empty()) s.append(" ").append(extra);
    s += ">";
    // Options are matched by text, so a stored value outside the list leaves none of them marked
    // as selected.
    for (const auto& [value, caption] : options) s += Markup::option(value, caption, stored(name) == value);
    return s + "</select>";
  };
  auto componentSelect = [&](const char* name, const char* onChange) {
    std::string s = std::string("<select name=\"") + name + "\" id=\"" + name + "\" onChange=\"" + onChange +
                    "(this.value);\">";
    for (int code = 0; code < 4; ++code) {
      std::string caption = kComponents[code];
      // Codes 1 to 3 map to the probe indexes 0 to 2; code 0 has no component to ask about.
      if (code > 0) caption += " " + supportText(code - 1);
      s += Markup::option(std::to_string(code), caption, stored(name) == std::to_string(code));
    }
    return s + "</select>";
  };
  // A colour field's swatch shows the colour beside the field, whose text
  // stays readable whatever the colour; the button opens the colour dialog.
  auto colorPicker = [](const char* field) {
    // The span's id is the field name plus "Swatch", which is how ShowColor finds it.
    return std::string("<span id=\"") + field +
           "Swatch\" style=\"display:inline-block;width:18px;height:18px;border:1px solid #808080;"
           "vertical-align:middle;margin:0 4px\"></span><input type=\"button\" value=\"选择颜色...\" "
           "onClick=\"PickColor(document.form." + field + ");\">";
  };
  const std::string picker = pickerFolder(services().config("UpFilesDir"), services().config("InstallDir"));

  std::string out = Markup::head("网站基本参数设置", "../js/common.js", "../inc/admin_style.css");
  // Script strings inside an attribute: escaped for the script, then for the attribute.
  auto arg = [&](const char* name) { return text::attrEncode(text::jsEncode(stored(name))); };
  // The browser undoes the attribute encoding first and parses the script afterwards, hence the
  // opposite order when encoding. The four calls then bring the visible sections in line with the
  // stored settings.
  out += "<body oncontextmenu=\"return false;\" onLoad=\"SetTypeArea('" + arg("MarkType") + "');ShowInfo('" +
         arg("MarkComponent") + "');ShowThumbInfo('" + arg("ThumbComponent") + "');ShowThumbSetting('" +
         arg("RateTF") + "');\">\n";
  out += Markup::headingBar("缩略图水印选项设置");
  out += "<form accept-charset=\"GB18030\" name=\"form\" method=\"post\" action=\"system_thumb.asp?action=Modify\">\n"
         "<table width=\"95%\" border=\"0\" align=\"center\" cellpadding=\"3\" cellspacing=\"1\" bgcolor=\"#CDCDCD\">\n";
  constexpr const char* kWarning = "<br><font color=\"red\">请一定要选择服务器上已安装的组件</font>";

  out += row(std::string("生成缩略图组件：") + kWarning,
             componentSelect("ThumbComponent", "ShowThumbInfo") + "<span id=\"ThumbComponentInfo\"></span>");
  // The row and both size blocks start hidden and the script reveals them. Hidden inputs are still
  // posted, so ThumbRate must hold a valid number even while sizing by width and height is chosen.
  out += row("缩略图大小：",
             Markup::radio("RateTF", "1", "按比例", stored("RateTF") == "1", "onClick=\"ShowThumbSetting(1);\"") + " " +
                 Markup::radio("RateTF", "0", "按大小", stored("RateTF") == "0", "onClick=\"ShowThumbSetting(0);\"") +
                 "<div id=\"ThumbSetting0\" style=\"display:none\">缩略图宽度：" +
                 Markup::text("ThumbWidth", stored("ThumbWidth"), 10) + "象素 缩略图高度：" +
                 Markup::text("ThumbHeight", stored("ThumbHeight"), 10) + "象素</div>" +
                 "<div id=\"ThumbSetting1\" style=\"display:none\">比例：" +
                 Markup::text("ThumbRate", fraction("ThumbRate"), 10) + " 如缩小原图的50%,请输入0.5</div>",
             "id=\"ThumbSetting\" style=\"display:none\"");
  out += row(std::string("图片水印组件：") + kWarning, componentSelect("MarkComponent", "ShowInfo"));

  std::string fonts = "<select name=\"MarkFontName\" id=\"MarkFontName\">";
  // The string_view compares characters; == on two const char* would compare addresses.
  for (const char* f : kFonts)
    fonts += Markup::option(f, std::string_view(f) == "楷体_GB2312" ? "楷体" : f, stored("MarkFontName") == f);
  fonts += "</select>";

  // MarkFontColor is readonly and filled through the colour dialog, while MarkTranspColor can also
  // be typed or cleared and repaints its swatch on input.
  std::string mark =
      "水印类型 " + select("MarkType", {{"1", "文字效果"}, {"2", "图片效果"}}, "onChange=\"SetTypeArea(this.value);\"") +
      " 坐标起点位置 " +
      select("MarkPosition", {{"1", "左上"}, {"2", "左下"}, {"3", "居中"}, {"4", "右上"}, {"5", "右下"}}) +
      "<div id=\"textarea\">水印文字信息:" + Markup::text("MarkText", stored("MarkText"), 40) +
      "<br>字体大小:" + Markup::text("MarkFontSize", stored("MarkFontSize"), 10) + "px" +
      "<br>字体颜色:" + Markup::text("MarkFontColor", stored("MarkFontColor"), 7, "maxlength=\"7\" readonly") +
      colorPicker("MarkFontColor") + "<br>字体名称:" + fonts + "<br>字体是否粗体:" +
      select("MarkFontBond", {{"0", "否"}, {"1", "是"}}) + "</div>" +
      "<div id=\"picarea\">LOGO图片:" + Markup::text("MarkPicture", stored("MarkPicture"), 40) +
      "<input type=\"button\" value=\"选择图片地址...\" onClick=\"OpenThenSetValue('../Dialog/SelectPic.asp?Currpath=" +
      text::attrEncode(text::jsEncode(picker)) +
      "',550,290,window,document.form.MarkPicture);\">" + "<br>LOGO图片透明度:" +
      Markup::text("MarkOpacity", fraction("MarkOpacity"), 10) + " 如50%请填写0.5" + "<br>图片去除底色:" +
      Markup::text("MarkTranspColor", stored("MarkTranspColor"), 7, "maxlength=\"7\" onInput=\"ShowColor(this);\"") +
      colorPicker("MarkTranspColor") + " 保留为空则水印图片不去除底色。" + "<br>图片坐标位置: X：" +
      Markup::text("MarkWidth", stored("MarkWidth"), 10) + "象素 Y:" +
      Markup::text("MarkHeight", stored("MarkHeight"), 10) + "象素</div>";
  out += row("水印设置：", mark, "id=\"WaterMarkSetting\" style=\"display:none\"");
  // The script follows the form because its two ShowColor calls run as soon as it is read and need
  // the fields and swatches to exist. PickColor wraps SetDialogValue after opening the dialog, so
  // a picked colour reaches the field first and the swatch second.
  out += "</table>\n</form>\n</body>\n</html>\n";

  // A swatch without a colour (blank, or not "#" and six hexadecimal
  // digits) is crossed out rather than left white.
  out += "<script language=\"JavaScript\">\n"
         "function ShowColor(Field)\n{\n"
         "  var v=Field.value.replace(/^\\s+|\\s+$/g,''), ok=/^#[0-9A-Fa-f]{6}$/.test(v);\n"
         "  var swatch=document.getElementById(Field.name+'Swatch');\n"
         "  swatch.style.background=ok?v:'linear-gradient(to top right,transparent 45%,#C00000 50%,transparent 55%)';\n"
         "  swatch.title=ok?v:'未设置颜色';\n}\n"
         "function PickColor(Field)\n{\n"
         "  OpenThenSetValue('../Editor/SelectColor.asp',230,190,window,Field);\n"
         "  var set=window.SetDialogValue;\n"
         "  window.SetDialogValue=function (v) { if (set) set(v); ShowColor(Field); };\n}\n"
         "ShowColor(document.form.MarkFontColor);\n"
         "ShowColor(document.form.MarkTranspColor);\n"
         "function SetTypeArea(TypeID)\n{\n"
         "  if (TypeID==1) {document.getElementById('textarea').style.display='';document.getElementById('picarea').style.display='none';}\n"
         "  else {document.getElementById('textarea').style.display='none';document.getElementById('picarea').style.display='';}\n}\n"
         "function ShowInfo(ComponentID)\n{\n"
         "  document.getElementById('WaterMarkSetting').style.display=(ComponentID==0)?'none':'';\n}\n"
         "function ShowThumbInfo(ThumbComponentID)\n{\n"
         "  document.getElementById('ThumbSetting').style.display=(ThumbComponentID==0)?'none':'';\n}\n"
         "function ShowThumbSetting(ThumbSettingid)\n{\n"
         "  if (ThumbSettingid==0) {document.getElementById('ThumbSetting1').style.display='none';document.getElementById('ThumbSetting0').style.display='';}\n"
         "  else {document.getElementById('ThumbSetting1').style.display='';document.getElementById('ThumbSetting0').style.display='none';}\n}\n"
         "function CheckForm()\n{\n  document.form.submit();\n}\n</script>\n";
  // Sent in one piece at the end, so a field that cannot be read fails before half a form is
  // written.
  write(out);
}

}  // namespace qw::common
