/*
 * Carries a posted item form from raw text to a stored row, and then to the script that moves the
 * console's frames on. Small helpers normalise single fields, storeItemRow completes the row and
 * passes it to insertItem or updateItem, and finishItemSave uses the returned key to publish
 * before it writes the answer. Column text and value vector run in parallel, so a column added to
 * one needs its value at the same place in the other.
 */
#include "cms/ItemSave.h"

#include <cstdio>

#include "cms/ItemPublish.h"
#include "cms/KeyList.h"
#include "cms/SavedMarkup.h"
#include "host/core/ConversionFunctions.h"
#include "host/core/DateFunctions.h"
#include "host/core/Error.h"
#include "host/core/StringFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/PageComponent.h"
#include "host/page/Services.h"
#include "host/page/Session.h"
#include "host/text/Escape.h"

namespace qw::cms {

std::string unquoted(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != '\'' && c != '"') out += c;
  return out;
}

bool flagOn(std::string_view posted) { return trimmedText(Variant(std::string(posted))) == "1"; }

bool knownPageExtension(std::string_view ext) {
  // The comparison is exact, so ".HTML" and "html" are both refused.
  for (std::string_view e : {".html", ".htm", ".shtm", ".shtml", ".asp"})
    if (ext == e) return true;
  return false;
}

std::string remotePictureFolder(Services& s) {
  // The setting is joined as it stands: "pics/" in March 2026 gives "/pics/2026-03/", and without
  // its closing slash the month would run into the folder name.
  std::string folder = "/" + s.config("BeyondPicDir");
  if (s.config("SaveImgByDate") == "1") {
    const Variant now = Now();
    char month[8];
    std::snprintf(month, sizeof month, "%02d", static_cast<int>(Month(now).lng()));
    folder += std::to_string(Year(now).lng()) + "-" + month + "/";
  }
  std::string install = s.config("InstallDir");
  // The folder already starts with "/", so InstallDir gives up its last one: "/site/" and "/pics/"
  // make "/site/pics/".
  if (!install.empty() && install.back() == '/') install.pop_back();
  s.createListFolder(install + folder);
  return folder;
}

std::string insertItem(db::Connection& db, Services& s, const Channel& channel, std::string_view columns,
                       std::vector<Variant> values) {
  const std::string table(channel.itemTable), key(channel.keyColumn);
  // The key is the last column, so each retry replaces only the last value and reuses the same
  // statement.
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
      // A new key is drawn only when the refused one is now in the table. A count of 0 means the
      // insert failed for another reason, which is raised again, as is the third failure in a row.
      if (attempt >= 2 ||
          db.query("SELECT COUNT(*) FROM " + table + " WHERE " + key + " = ?", {Variant(id)})->field(0).lng() == 0)
        throw;
    }
  }
}

void updateItem(db::Connection& db, const Channel& channel, std::string_view columns, std::vector<Variant> values,
                const Variant& rowId) {
  std::string set;
  // The marks follow the order of the columns, so the row ID has to be appended last to meet the
  // one in WHERE.
  for (const std::string& column : splitKeys(columns, true)) set += (set.empty() ? "" : ", ") + column + " = ?";
  values.push_back(rowId);
  db.execute("UPDATE " + std::string(channel.itemTable) + " SET " + set + " WHERE ID = ?", values);
}

long filePathCode(Services& s, std::string_view posted) {
  const std::string q = trimmedText(Variant(std::string(posted)));
  if (q.empty()) return 1;
  // The two-character limit keeps stol within range. "07" gives 7, while "+5", "1.5" and "100"
  // become 0 and fall to the alert below.
  bool digits = q.size() <= 2;
  for (char c : q) digits = digits && c >= '0' && c <= '9';
  const long code = digits ? std::stol(q) : 0;
  if (code < 1 || code > 10) s.alertBack("文件路径类型选择错误!");
  return code;
}

Variant postedCounter(std::string_view posted) {
  const Variant v(trimmedText(Variant(std::string(posted))));
  // CLng is reached only for text that passed IsNumeric; empty or other text counts as 0.
  return Variant(IsNumeric(v) ? CLng(v).lng() : 0L);
}

std::string withExtension(std::string_view fname, std::string_view ext) {
  const size_t dot = fname.rfind('.');
  return std::string(dot == std::string_view::npos ? fname : fname.substr(0, dot)) + std::string(ext);
}

std::string saveAnswerScript(const Channel& channel, const SaveReturn& r) {
  // Posted values are encoded before they enter the quoted addresses below; the channel's words
  // and page names and the toolbar symbols go in as they are.
  auto u = [](const std::string& v) { return text::urlEncode(v); };
  const std::string word(channel.itemWord), folder = u(r.folder), mode = u(r.displayMode), page = u(r.page);
  const std::string mainPage = channel.pageName("main"), addPage = channel.pageName("add");
  const std::string left = "parent.frames['LeftFrame'].LeftInfoFrame.location.href='" + channel.pageName("Left") +
                           "?StatusFlag=1&Type=0&ID=" + folder + "';";
  const std::string leftIfDetail = r.detail ? left : "";
  const std::string toolbar = "parent.frames['BottomFrame'].location.href='../Split.asp?ButtonSymbol=" +
                              std::string(r.folderSymbol) + "&FolderID=" + folder + "';";
  std::string script = "<script> parent.frames['MainFrame'].focus();";
  if (r.add) {
    // Agreeing opens a new add form in the same folder and leaves the toolbar alone; declining
    // opens the folder's list and resets the toolbar to match.
    script += "if (confirm('成功提示:\\n\\n添加" + word + "完成,继续添加" + word + "吗?')){" + leftIfDetail +
              "location.href='" + addPage + "?DisplayMode=" + mode + "&FolderID=" + folder + "&Action=Add';}else{ "
              "location.href='" + mainPage + "?DisplayMode=" + mode + "&ID=" + folder + "';" + toolbar + leftIfDetail +
              "}";
  } else if (!r.keyWord.empty()) {
    // The address repeats the posted filters and page, so the same results come back. The folder
    // and the left panel play no part on this path.
    script += "alert('" + word + "修改成功!');location.href='" + mainPage + "?DisplayMode=" + mode + "&Page=" + page +
              "&KeyWord=" + u(r.keyWord) + "&SearchType=" + u(r.searchType) + "&StartDate=" + u(r.startDate) +
              "&EndDate=" + u(r.endDate) + "';parent.frames['BottomFrame'].location.href='../Split.asp?ButtonSymbol=" +
              std::string(r.searchSymbol) + "&OpStr=" + word + "管理 >> <font color=red>搜索结果</font>';";
  } else {
    script += "alert('" + word + "修改成功!');" + leftIfDetail + "location.href='" + mainPage + "?DisplayMode=" + mode +
              "&Page=" + page + "&ID=" + folder + "';" + toolbar;
  }
  return script + "</script>";
}

SaveReturn postedReturn(const std::function<std::string(const char*)>& posted, bool add, std::string folder,
                        bool detail, std::string_view folderSymbol, std::string_view searchSymbol) {
  // The two symbols are kept as views, so their text must outlive the returned value, as string
  // literals do.
  return {.add = add,
          .folder = std::move(folder),
          .displayMode = posted("DisplayMode"),
          .page = posted("Page"),
          .keyWord = posted("KeyWord"),
          .searchType = posted("SearchType"),
          .startDate = posted("StartDate"),
          .endDate = posted("EndDate"),
          .detail = detail,
          .folderSymbol = folderSymbol,
          .searchSymbol = searchSymbol};
}

std::string storeItemRow(PageComponent& page, const Channel& channel, bool add, ItemRow row) {
  Services& s = page.services();
  std::string key, failure;
  try {
    // The values appended here must follow the order of the column names given to insertItem: file
    // name, administrator, then 0, 0 and 1 for RefreshTF, DelTF and OrderID. contentAt must point
    // at a place already present in values.
    if (add) {
      row.values[row.contentAt] = Variant(savedMarkup(page, s.replaceInnerLink(row.content)));
      row.values.emplace_back(s.itemFileName(Variant(row.fsoType), row.addDate, row.ext));
      row.values.emplace_back(page.sessionText("Name"));
      for (long constant : {0L, 0L, 1L}) row.values.emplace_back(constant);
      key = insertItem(page.db(), s, channel,
                       std::string(row.columns) + ", Fname, " + std::string(row.inputColumn) +
                           ", RefreshTF, DelTF, OrderID",
                       std::move(row.values));
    } else {
      row.values[row.contentAt] = Variant(savedMarkup(page, row.content));
      // One extension rule for the channels: the text from the last "." is replaced.
      row.values.emplace_back(withExtension(row.oldFname, row.ext));
      // RefreshTF isn't added here, so an edit leaves the flag alone unless the caller's columns
      // include it. The row is found by its ID, while the posted key is what later publishing
      // uses.
      updateItem(page.db(), channel, std::string(row.columns) + ", Fname", std::move(row.values), row.rowId);
      key = row.key;
    }
  } catch (const qw::Error& e) {
    failure = e.description();
  }
  if (!failure.empty()) s.alertBack("保存失败:" + failure);
  return key;
}

void finishItemSave(PageComponent& page, const Channel& channel, const std::string& key, const SavedEntries& entries,
                    bool publish, std::string_view noun, const SaveReturn& back) {
  // The first pair fixes the element type for the other two. The entries are remembered before
  // publishing, so they stay for the next form even when the pages can't be built.
  if (back.add)
    for (auto [name, value] : {std::pair{"KeyWords", &entries.keyWords}, {"Author", &entries.author},
                               {"Origin", &entries.origin}})
      page.session().set(name, Variant(*value));
  if (publish) {
    std::string reason;
    // The row is already stored at this point, so a failure only warns and the answer script still
    // follows.
    if (!publishItem(page, channel, key, reason))
      page.services().alert(std::string(noun) + "已保存,发布失败:" + reason);
  }
  page.write(saveAnswerScript(channel, back));
}

}  // namespace qw::cms
