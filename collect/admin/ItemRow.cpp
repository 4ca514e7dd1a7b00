/*
 * Reads one collection item into a map keyed by column name and answers the wizard's questions
 * from that map. The getters depend on an earlier successful load, and a column the row lacks
 * counts as a default Variant instead of an error. The static functions use no loaded row: they
 * check request text and ask the site database which channel and folder may be used.
 */
#include "collect/admin/ItemRow.h"

#include <cmath>

#include "host/core/ConversionFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::collect {

bool ItemRow::load(db::Connection& items, long id) {
  auto rs = items.query("SELECT * FROM QW_CollectItem WHERE ItemID = ?", {Variant(id)});
  // On a miss the values of an earlier load stay in place, so callers must heed the result.
  if (rs->eof()) return false;
  values_ = rs->rowValues();
  return true;
}

const Variant& ItemRow::value(std::string_view column) const {
  static const Variant kNone;
  const auto at = values_.find(column);
  return at == values_.end() ? kNone : at->second;
}

std::string ItemRow::text(std::string_view column) const { return value(column).text(); }

long ItemRow::number(std::string_view column) const {
  const Variant& v = value(column);
  // The tests come before CLng so that Null, empty or non-numeric text gives 0 and never reaches
  // the conversion.
  if (v.isNull() || v.text().empty() || !IsNumeric(v)) return 0;
  return CLng(v).lng();
}

std::optional<long> ItemRow::key(std::string_view text) {
  const Variant v{std::string(text)};
  if (text.empty() || !IsNumeric(v)) return std::nullopt;
  const double d = v.dbl();
  // "12" passes, while "1.5" differs from its floor and is refused. The bounds are those of a
  // 32-bit integer, tested before the cast because casting an out-of-range double is undefined.
  if (d != std::floor(d) || d < -2147483648.0 || d > 2147483647.0) return std::nullopt;
  return static_cast<long>(d);
}

bool ItemRow::channelAccepted(db::Connection& site, std::string_view channel) {
  const auto n = key(channel);
  // A key other than 1 is refused before the database is asked.
  if (!n || *n != kArticleChannel) return false;
  return !site.query("SELECT ChannelID FROM QW_Channel WHERE ChannelID = ? AND CollectTF = 1 AND ChannelStatus = 1",
                     {Variant(kArticleChannel)})
              ->eof();
}

std::string ItemRow::channelOptions(db::Connection& site, long chosen) {
  std::string out = "<option value=\"0\" selected>---请选择系统模块---</option>";
  auto rs = site.query(
      "SELECT ChannelID, ChannelName FROM QW_Channel WHERE ChannelID = ? AND CollectTF = 1 AND ChannelStatus = 1",
      {Variant(kArticleChannel)});
  if (rs->eof()) return out + "<option value=\"0\">-------</option>";
  // Two options may carry selected here; a single-choice list shows the last of them, so the
  // chosen channel wins over the prompt.
  return out + "<option value=\"" + std::to_string(kArticleChannel) + "\"" +
         (chosen == kArticleChannel ? " selected" : "") + ">" + text::htmlEncode(rs->field(1).text()) + "</option>";
}

std::optional<std::string> ItemRow::folder(db::Connection& site, long channel, std::string_view classId) {
  auto rs = site.query("SELECT Folder FROM QW_Class WHERE ID = ? AND ChannelID = ?",
                       {Variant(std::string(classId)), Variant(channel)});
  if (rs->eof()) return std::nullopt;
  return rs->field(0).text();
}

}  // namespace qw::collect
