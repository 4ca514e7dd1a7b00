/*
 * Reads and changes template rows, with the IsDefault flag as the state that ties the methods
 * together. add sets the flag only when scopeHasDefault finds none, makeDefault moves it within a
 * scope, and removeUnlessDefault looks at it before it deletes. scopeWhere is the one place that
 * says what a scope is, so the test and the move cannot disagree.
 */
#include "template/templates/TemplateStore.h"

#include <cmath>

#include "host/core/DateFunctions.h"
#include "host/core/Error.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "template/templates/TemplateTypes.h"

namespace qw::tmpl {

namespace {

// The scope condition of (type, channel) and its parameters.
std::string scopeWhere(long type, long channel, std::vector<Variant>& params) {
  // Parameters are appended, not set: a caller whose statement has earlier question marks puts
  // their values into the vector first.
  params.emplace_back(type);
  if (type == 0) return "TemplateType = ?";
  params.emplace_back(channel);
  return "TemplateType = ? AND ChannelID = ?";
}

// Null and empty columns read as 0, so a row without a channel gets channel 0.
long longField(const Variant& v) { return v.isNull() || v.isEmpty() ? 0 : v.lng(); }

}  // namespace

long TemplateStore::number(std::string_view text) {
  double d = 0;
  // The order counts: d is looked at only after a successful parse, and the range is tested before
  // the cast, which is undefined for a double that does not fit. "1.5" fails the floor comparison.
  if (!parseNumber(text, d) || std::floor(d) != d || d < -2147483648.0 || d > 2147483647.0)
    raise(err::TypeMismatch, "Type mismatch", "QW_Template");
  return static_cast<long>(d);
}

std::optional<TemplateRow> TemplateStore::find(long id) {
  auto rs = db_.query(
      "SELECT TemplateID, TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, FsoFileName, "
      "TemplateContent FROM QW_Template WHERE TemplateID = ?",
      {Variant(id)});
  if (rs->eof()) return std::nullopt;
  TemplateRow r;
  r.id = longField(rs->field("TemplateID"));
  r.name = rs->field("TemplateName").text();
  r.type = longField(rs->field("TemplateType"));
  r.channel = longField(rs->field("ChannelID"));
  r.isDefault = longField(rs->field("IsDefault")) == 1;
  r.fileName = rs->field("TemplateFileName").text();
  r.fsoFileName = rs->field("FsoFileName").text();
  r.content = rs->field("TemplateContent").text();
  return r;
}

bool TemplateStore::fileTaken(std::string_view fileName, long exceptId) {
  return !db_.query("SELECT TemplateID FROM QW_Template WHERE TemplateFileName = ? AND TemplateID <> ? LIMIT 1",
                    {Variant(fileName), Variant(exceptId)})
              ->eof();
}

bool TemplateStore::scopeHasDefault(long type, long channel) {
  std::vector<Variant> params;
  std::string where = scopeWhere(type, channel, params);
  return !db_.query("SELECT TemplateID FROM QW_Template WHERE IsDefault = 1 AND " + where + " LIMIT 1", params)->eof();
}

void TemplateStore::add(const TemplateFields& f) {
  // The first template of type 2 in channel 5 is stored with 1, the next one there with 0.
  const int isDefault = scopeHasDefault(f.type, f.channel) ? 0 : 1;
  db_.execute(
      "INSERT INTO QW_Template (TemplateFileName, ChannelID, TemplateType, TemplateName, FsoFileName, IsDefault, "
      "AddDate, TemplateContent) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
      {Variant(f.fileName), Variant(f.channel), Variant(f.type), Variant(f.name), Variant(f.fsoFileName),
       Variant(isDefault), Now(), Variant(f.content)});
}

void TemplateStore::update(long id, const TemplateFields& f) {
  // The time is taken once, so a row that had no AddDate gets the same value in both columns.
  const Variant now = Now();
  db_.execute(
      "UPDATE QW_Template SET ChannelID = ?, TemplateFileName = ?, TemplateType = ?, TemplateName = ?, "
      "FsoFileName = ?, LastModifyTime = ?, AddDate = COALESCE(AddDate, ?), TemplateContent = ? WHERE TemplateID = ?",
      {Variant(f.channel), Variant(f.fileName), Variant(f.type), Variant(f.name), Variant(f.fsoFileName), now, now,
       Variant(f.content), Variant(id)});
}

void TemplateStore::makeDefault(const TemplateRow& row) {
  // The ID goes first because the CASE stands before the scope condition: row 7 of type 2 in
  // channel 5 binds 7, 2, 5.
  std::vector<Variant> params{Variant(row.id)};
  std::string where = scopeWhere(row.type, row.channel, params);
  db_.execute("UPDATE QW_Template SET IsDefault = CASE WHEN TemplateID = ? THEN 1 ELSE 0 END WHERE " + where, params);
}

TemplateStore::Removal TemplateStore::removeUnlessDefault(long id) {
  auto row = find(id);
  if (!row) return Removal::Missing;
  // A general page is fetched by its key, never as a default, and the list
  // shows no mark on it: its flag does not keep it.
  if (row->isDefault && row->type != kGeneralPage) return Removal::RefusedDefault;
  db_.execute("DELETE FROM QW_Template WHERE TemplateID = ?", {Variant(id)});
  return Removal::Deleted;
}

TemplateStore::ListRemoval TemplateStore::removeList(std::string_view ids) {
  ListRemoval result;
  // Without this return the loop would run once for an empty list, and number would raise on the
  // empty text.
  if (ids.empty()) return result;
  // For "3,5" the starts are 0 and 2, and the next, 4, is past the size and ends the loop. The <=
  // gives a trailing comma its own empty entry: "3," deletes 3 and then raises.
  for (size_t start = 0; start <= ids.size();) {
    size_t comma = ids.find(',', start);
    if (comma == std::string_view::npos) comma = ids.size();
    switch (removeUnlessDefault(number(ids.substr(start, comma - start)))) {
      case Removal::Deleted: ++result.deleted; break;
      case Removal::RefusedDefault: ++result.refusedDefaults; break;
      // A missing row is not counted, so an ID listed twice counts as one deletion: the second
      // time it is already gone.
      case Removal::Missing: break;
    }
    start = comma + 1;
  }
  return result;
}

}  // namespace qw::tmpl
