/*
 * Checks the number fields of a settings form, stores its row and answers for the outcome. The
 * static checks work on text or a recordset alone; everything else goes through the borrowed page,
 * its request, services and connection. A row from openRow() is edited by the caller and written
 * by storeRow(), whose false result the caller must answer itself.
 */
#include "common/settings/SettingsForm.h"

#include <cstdlib>

#include "host/db/Recordset.h"
#include "host/page/PageComponent.h"

namespace qw::common {

bool SettingsForm::isWholeNumber(std::string_view text, long min, long max) {
  size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
  // Refuses an empty text, a sign alone and more than ten digits; ten always fit a long long, so
  // the range test below sees the true value.
  if (i == text.size() || text.size() - i > 10) return false;
  for (size_t k = i; k < text.size(); ++k)
    if (text[k] < '0' || text[k] > '9') return false;
  long long v = std::strtoll(std::string(text).c_str(), nullptr, 10);
  return v >= min && v <= max;
}

bool SettingsForm::isDecimal(std::string_view text) {
  if (text.empty()) return false;
  bool digit = false, point = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    if (ch >= '0' && ch <= '9') {
      digit = true;
    } else if (ch == '.' && !point) {
      point = true;
    } else if (!((ch == '-' || ch == '+') && i == 0)) {
      return false;
    }
  }
  // "." and "-" get this far without a digit and fail; "5." passes.
  return digit;
}

std::string SettingsForm::numberMessage(const std::vector<std::string>& captions) {
  std::string list;
  for (const auto& c : captions) list += (list.empty() ? "" : "、") + c;
  return "以下项目必须填写数字，设置未保存：\n\n" + list;
}

bool SettingsForm::storeRow(db::Recordset& rs) {
  try {
    rs.update();
    return true;
  } catch (const Error&) {
    // A failed update can leave the edit pending, so it is dropped before the recordset is used
    // again.
    if (rs.editMode() != db::Recordset::EditNone) rs.cancelUpdate();
    return false;
  }
}

void SettingsForm::refuse() { page_.services().refuseInMainFrame(Services::ToolbarStep::System); }

std::string SettingsForm::value(std::string_view name) { return page_.services().requestValue(name); }

bool SettingsForm::posted(std::string_view action) {
  return page_.request().method() == "POST" && value("Action") == action;
}

std::shared_ptr<db::Recordset> SettingsForm::openRow(const std::string& sql, const std::vector<Variant>& params) {
  auto rs = std::make_shared<db::Recordset>();
  rs->open(sql, page_.db(), db::Recordset::Keyset, db::Recordset::Optimistic, params);
  return rs;
}

void SettingsForm::failSave(std::string_view message) { page_.services().alertBack(message); }

}  // namespace qw::common
