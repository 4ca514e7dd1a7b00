/*
 * Turns values and query rows into HTML form controls, returned as strings for the caller to place
 * in its page. Queries run on the caller's connection while the string is built. Quick picks and
 * dictionary lists reach their text field in the browser by form and field name, so those names
 * must match the page's markup. Values and row texts are encoded here, while captions, control
 * names and click scripts are inserted as given and must already be valid markup.
 */
#include "cms/ItemForm.h"

#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::cms {

namespace {
std::string h(const std::string& s) { return text::htmlEncode(s); }
std::string a(const std::string& s) { return text::attrEncode(s); }
}  // namespace

std::string formCheckbox(const char* name, const char* caption, bool on, bool disabled, const char* click, bool red) {
  // The click script stands inside double quotes, so it can hold only single ones. A browser
  // doesn't submit a disabled box, so it posts the same nothing as an unticked one.
  return std::string("<label><input type=\"checkbox\" name=\"") + name + "\" id=\"" + name + "\" value=\"1\"" +
         (on ? " checked" : "") + (disabled ? " disabled" : "") +
         (click ? std::string(" onclick=\"") + click + "\"" : "") + ">" +
         (red ? std::string("<font color=red>") + caption + "</font>" : std::string(caption)) + "</label>&nbsp;";
}

std::string quickPicks(std::string_view form, std::string_view box, const std::vector<std::string>& fixed,
                       const std::string& admin, const std::string& value, const std::vector<std::string>& skip) {
  std::string out;
  auto pick = [&](const std::string& name, bool red) {
    // The name is escaped for the script string first and for the attribute second, because the
    // browser decodes the attribute before it runs the script.
    out += "【<span style=\"cursor:hand\" onclick=\"document." + std::string(form) + "." + std::string(box) +
           ".value='" + a(text::jsEncode(name)) + "';\">" + (red ? "<font color=red>" + h(name) + "</font>" : h(name)) +
           "</span>】";
  };
  for (const auto& f : fixed) pick(f, false);
  if (!admin.empty()) pick(admin, true);
  bool other = !value.empty();
  // The current value is compared with skip alone, so names already offered through fixed or admin
  // must be listed there too, or they appear twice.
  for (const auto& s : skip) other = other && value != s;
  if (other) pick(value, false);
  return out;
}

std::string dictionaryList(db::Connection& db, const char* sql, std::string_view form, const char* selectName,
                           const char* target, int width) {
  const std::string f(form);
  // With a target, the red option's empty value clears the field through the same assignment as
  // any choice. Without one, the word "Clean" goes to InsertKeyWords.
  std::string out = std::string("<select name=\"") + selectName + "\" style=\"width:" + std::to_string(width) +
                    "px\" onchange=\"" +
                    (target ? "document." + f + "." + target + ".value=this.value;"
                            : "InsertKeyWords(document." + f + ".KeyWords,this.value);") +
                    "\"><option value=\"\" selected></option><option value=\"" + (target ? "" : "Clean") +
                    "\" style=\"color:red\">清空</option>";
  for (auto rs = db.query(sql); !rs->eof(); rs->moveNext())
    out += "<option value=\"" + a(rs->field(0).text()) + "\">" + h(rs->field(0).text()) + "</option>";
  return out + "</select>";
}

std::string templateOptions(db::Connection& db, int channel, long selected, std::string_view none) {
  std::string out;
  for (auto rs = db.query("SELECT TemplateID, TemplateName FROM QW_Template WHERE ChannelID = ? AND TemplateType = 3 "
                          "ORDER BY TemplateID",
                          {Variant(static_cast<long>(channel))});
       !rs->eof(); rs->moveNext())
    out += "<option value=\"" + a(rs->field(0).text()) + "\"" + (rs->field(0).lng() == selected ? " selected" : "") +
           ">" + h(rs->field(1).text()) + "</option>";
  return out.empty() ? "<option value=\"0\">" + std::string(none) + "</option>" : out;
}

std::string rankList(std::string_view rank) {
  std::string out = "<select name=\"rank\">";
  // Ranks match by exact text. An unknown or empty rank marks no option, and the browser then
  // preselects the first, one star.
  for (const char* r : {"★", "★★", "★★★", "★★★★", "★★★★★"})
    out += std::string("<option value=\"") + r + "\"" + (rank == r ? " selected" : "") + ">" + r + "</option>";
  return out + "</select>";
}

}  // namespace qw::cms
