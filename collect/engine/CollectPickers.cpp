/*
 * Turns site and collector rows into names, option lists and script arrays for the collector's
 * forms. The name lookups share firstField(), which supplies a fixed text when no row matches. The
 * list builders walk a recordset, mark the current value as selected and escape row values as they
 * write them; some return bare options for the caller's select, others the whole select element.
 * The two script builders put ready-made option HTML into JavaScript arrays, so a page can swap
 * lists without asking the server again.
 */
#include "collect/engine/CollectPickers.h"

#include "host/core/StringFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Services.h"
#include "host/text/Escape.h"

namespace qw::collect {

namespace {

using text::attrEncode;
using text::htmlEncode;

std::string firstField(db::Connection& c, const std::string& sql, const std::vector<Variant>& params,
                       std::string_view none) {
  // `none` stands in only for a missing row; a row whose field is blank gives that field's own
  // text.
  auto rs = c.query(sql, params);
  return rs->eof() ? std::string(none) : rs->field(0).text();
}

constexpr std::string_view kScriptOpen = "<Script language=\"Javascript\">\r\n";

}  // namespace

std::string CollectPickers::templateOptions(db::Connection& site, long channel, const Variant& templateId) {
  auto rs = site.query(
      "SELECT TemplateName, TemplateID, IsDefault FROM QW_Template WHERE ChannelID = ? AND TemplateType = 3 "
      "ORDER BY TemplateID",
      {Variant(channel)});
  if (rs->eof()) return "<option value=0>请先添加模板</option>";
  std::string out;
  for (; !rs->eof(); rs->moveNext()) {
    const Variant id = rs->field(1);
    // IsNumeric comes first so that a blank or non-numeric templateId selects nothing and is never
    // converted. The comparison is by number, not by spelling.
    const bool chosen = IsNumeric(templateId) && id.dbl() == templateId.dbl();
    out += "<option value=" + htmlEncode(id.text()) + (chosen ? " selected>" : ">") + htmlEncode(rs->field(0).text()) +
           "</option>";
  }
  return out;
}

std::string CollectPickers::specialArrayScript(db::Connection& site, Services& services) {
  std::string out(kScriptOpen);
  out += "var SpecialArr = new Array();\r\n";
  auto rs = site.query("SELECT ID FROM QW_Class WHERE ChannelID = 1 AND TN = '0' ORDER BY ID");
  for (; !rs->eof(); rs->moveNext()) {
    const std::string id = rs->field(0).text();
    // The option HTML is finished first and then encoded as a whole for the JavaScript string, so
    // its quotes cannot end the literal. Each entry is a one-element array: the options for class
    // 101 are SpecialArr["101"][0].
    out += "SpecialArr[\"" + text::jsEncode(id) + "\"] =new Array(\"" +
           text::jsEncode("<option value='0'>---不属于任何专题---</option>" + services.specialOptions("0", 1, id)) +
           "\")\r\n";
  }
  return out + "</Script>";
}

std::string CollectPickers::classArrayScript(db::Connection& site, Services& services) {
  std::string out(kScriptOpen);
  out += "var ClassArr = new Array();\r\n";
  // The same two conditions as in channelOptions(), so a channel offered there has its entry here.
  // Change both together, or a chosen channel finds no folder list.
  auto rs = site.query("SELECT ChannelID FROM QW_Channel WHERE ChannelStatus = 1 AND CollectTF = 1 ORDER BY ChannelID");
  for (; !rs->eof(); rs->moveNext()) {
    const long channel = rs->field(0).lng();
    out += "ClassArr[" + std::to_string(channel) + "] =new Array(\"" +
           text::jsEncode(services.folderTree("0", static_cast<int>(channel))) + "\")\r\n";
  }
  return out + "</Script>";
}

std::string CollectPickers::channelName(db::Connection& site, long channel) {
  return firstField(site, "SELECT ChannelName FROM QW_Channel WHERE ChannelID = ?", {Variant(channel)},
                    "无指定系统模块");
}

std::string CollectPickers::channelOptions(db::Connection& site, long channel) {
  // The prompt is always marked selected. When a later option matches `channel` it is marked too,
  // and in a single-choice list the last marked option wins.
  std::string out = "<option value=\"0\" selected>---请选择系统模块---</option>";
  auto rs = site.query(
      "SELECT ChannelID, ChannelName FROM QW_Channel WHERE CollectTF = 1 AND ChannelStatus = 1 ORDER BY ChannelID");
  if (rs->eof()) return out + "<option value=\"0\">-------</option>";
  for (; !rs->eof(); rs->moveNext()) {
    const long id = rs->field(0).lng();
    out += "<option value=\"" + std::to_string(id) + "\"" + (id == channel ? " selected" : "") + ">" +
           htmlEncode(rs->field(1).text()) + "</option>";
  }
  return out;
}

// Both channel and ID must match, so a class that belongs to another channel yields the fallback
// text. IDs are text and are bound as strings.
std::string CollectPickers::className(db::Connection& site, long channel, std::string_view classId) {
  return firstField(site, "SELECT FolderName FROM QW_Class WHERE ChannelID = ? AND ID = ?",
                    {Variant(channel), Variant(std::string(classId))}, "无指定栏目");
}

std::string CollectPickers::specialName(db::Connection& site, long channel, std::string_view specialId) {
  return firstField(site, "SELECT SpecialName FROM QW_Special WHERE ChannelID = ? AND ID = ?",
                    {Variant(channel), Variant(std::string(specialId))}, "无指定专题");
}

std::string CollectPickers::classOptions(db::Connection& site, long channel, std::string_view classId) {
  auto rs = site.query("SELECT ID, FolderName FROM QW_Class WHERE ChannelID = ? ORDER BY OrderID", {Variant(channel)});
  if (rs->eof()) return "<option value=''>请先添加栏目</option>";
  std::string out;
  for (; !rs->eof(); rs->moveNext()) {
    const std::string id = rs->field(0).text();
    out += "<option value='" + attrEncode(id) + "'" + (id == classId ? " selected" : "") + ">" +
           htmlEncode(rs->field(1).text()) + "</option>";
  }
  return out;
}

std::string CollectPickers::specialSelect(db::Connection& site, long channel, std::string_view specialId) {
  std::string out = "<select name='SpecialID' id='SpecialID'><option value=''";
  // The value "0" marks the no-special option, while that option itself submits an empty string.
  if (specialId == "0") out += " selected";
  out += ">不属于任何专题</option>";
  auto rs = site.query("SELECT ID, SpecialName FROM QW_Special WHERE ChannelID = ? ORDER BY ID", {Variant(channel)});
  for (; !rs->eof(); rs->moveNext()) {
    const std::string id = rs->field(0).text();
    out += "<option value='" + attrEncode(id) + (id == specialId ? "' selected>" : "'>") +
           htmlEncode(rs->field(1).text()) + "</option>";
  }
  return out + "</select>";
}

std::string CollectPickers::templateSelect(db::Connection& site, long channel, long templateType, long templateId) {
  // The default option carries no selected mark; a drop-down shows it as the first entry when
  // templateId matches no row.
  std::string out = "<select name='TemplateID' id='TemplateID'><option value='0'>系统默认内容页模板</option>";
  auto rs = site.query(
      "SELECT TemplateID, TemplateName FROM QW_Template WHERE TemplateType = ? AND ChannelID = ? ORDER BY TemplateID",
      {Variant(templateType), Variant(channel)});
  if (rs->eof()) out += "<option value='0'>请你先添加模板</option>";
  for (; !rs->eof(); rs->moveNext()) {
    const long id = rs->field(0).lng();
    out += "<option value='" + std::to_string(id) + (id == templateId ? "' selected>" : "'>") +
           htmlEncode(rs->field(1).text()) + "</option>";
  }
  return out + "</select>";
}

// `items` must be the collector connection, unlike the lookups above, which read the site
// database.
std::string CollectPickers::itemName(db::Connection& items, long itemId) {
  return firstField(items, "SELECT ItemName FROM QW_CollectItem WHERE ItemID = ?", {Variant(itemId)}, "无指定项目");
}

std::string CollectPickers::itemSelect(db::Connection& items, long itemId) {
  std::string out = "<select Name=\"ItemID\" ID=\"ItemID\">";
  auto rs = items.query("SELECT ItemID, ItemName FROM QW_CollectItem ORDER BY ItemID DESC");
  // This early return has to close the select itself. Otherwise items are listed by descending
  // ItemID after an empty prompt.
  if (rs->eof()) return out + "<option value=\"\">请添加项目</option></select>";
  out += "<option value=\"\">请选择项目</option>";
  for (; !rs->eof(); rs->moveNext()) {
    const long id = rs->field(0).lng();
    out += "<option value=\"" + std::to_string(id) + "\"" + (id == itemId ? " Selected" : "") + ">" +
           htmlEncode(rs->field(1).text()) + "</option>";
  }
  return out + "</select>";
}

}  // namespace qw::collect
