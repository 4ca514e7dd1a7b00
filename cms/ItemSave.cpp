#include "cms/ItemSave.h"

#include <cstdio>

#include "cms/KeyList.h"
#include "host/core/DateFunctions.h"
#include "host/core/Error.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Services.h"

namespace qw::cms {

std::string unquoted(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != '\'' && c != '"') out += c;
  return out;
}

bool flagOn(std::string_view posted) { return trimmedText(Variant(std::string(posted))) == "1"; }

bool knownPageExtension(std::string_view ext) {
  for (std::string_view e : {".html", ".htm", ".shtm", ".shtml", ".asp"})
    if (ext == e) return true;
  return false;
}

std::string remotePictureFolder(Services& s) {
  std::string folder = "/" + s.config("BeyondPicDir");
  if (s.config("SaveImgByDate") == "1") {
    const Variant now = Now();
    char month[8];
    std::snprintf(month, sizeof month, "%02d", static_cast<int>(Month(now).lng()));
    folder += std::to_string(Year(now).lng()) + "-" + month + "/";
  }
  std::string install = s.config("InstallDir");
  if (!install.empty() && install.back() == '/') install.pop_back();
  s.createListFolder(install + folder);
  return folder;
}

std::string insertItem(db::Connection& db, Services& s, const Channel& channel, std::string_view columns,
                       std::vector<Variant> values) {
  const std::string table(channel.itemTable), key(channel.keyColumn);
  const std::string sql = "INSERT INTO " + table + " (" + std::string(columns) + ", " + key + ") VALUES (" +
                          placeholders(values.size() + 1) + ")";
  values.emplace_back(std::string());
  for (int attempt = 0;; ++attempt) {
    const std::string id = s.infoId(channel.number);
    values.back() = Variant(id);
    try {
      db.execute(sql, values);
      return id;
    } catch (const qw::Error&) {
      if (attempt >= 2 ||
          db.query("SELECT COUNT(*) FROM " + table + " WHERE " + key + " = ?", {Variant(id)})->field(0).lng() == 0)
        throw;
    }
  }
}

void updateItem(db::Connection& db, const Channel& channel, std::string_view columns, std::vector<Variant> values,
                const Variant& rowId) {
  std::string set;
  for (const std::string& column : splitKeys(columns, true)) set += (set.empty() ? "" : ", ") + column + " = ?";
  values.push_back(rowId);
  db.execute("UPDATE " + std::string(channel.itemTable) + " SET " + set + " WHERE ID = ?", values);
}

}  // namespace qw::cms
