// The rules the channels' save pages share for the posted item form:
// quotes removed from the plain text fields, check boxes read as flags, the
// page extensions a generated page may take, and the folder that remote
// pictures are copied into.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cms/Channel.h"
#include "host/core/Variant.h"

namespace qw {
class PageComponent;
class Services;
namespace db {
class Connection;
}
}  // namespace qw

namespace qw::cms {

// `s` without any single or double quote.
std::string unquoted(std::string_view s);
// A posted check box: true for "1" (blanks around it ignored).
bool flagOn(std::string_view posted);
// One of ".html", ".htm", ".shtm", ".shtml", ".asp".
bool knownPageExtension(std::string_view ext);
// The site path of the remote-picture folder ("/" BeyondPicDir, and
// "yyyy-mm/" below it when SaveImgByDate is "1"), made below InstallDir,
// where the copies are stored; returns the folder as the copy member takes
// it (without InstallDir).
std::string remotePictureFolder(Services& s);

// Inserts an item of `channel` with a new key (Common.GetInfoID) and
// `columns` (comma-separated, constants of the caller) set to `values`; a
// key drawn as free can still be taken by a save at the same moment: the
// unique index refuses that insert and a new key is drawn. Returns the key;
// raises what the database raised otherwise.
std::string insertItem(db::Connection& db, Services& s, const Channel& channel, std::string_view columns,
                       std::vector<Variant> values);
// Sets `columns` to `values` in the item row whose ID is `rowId`.
void updateItem(db::Connection& db, const Channel& channel, std::string_view columns, std::vector<Variant> values,
                const Variant& rowId);

// The file-path code posted as `posted` (blanks around it ignored): 1 when
// empty; anything but a whole number 1-10 alerts "文件路径类型选择错误!" and
// goes back (ending the request).
long filePathCode(Services& s, std::string_view posted);
// A posted counter: its whole number, 0 when it is none.
Variant postedCounter(std::string_view posted);
// `fname` with the text from its last "." replaced by `ext` (appended
// when it has no ".").
std::string withExtension(std::string_view fname, std::string_view ext);

// Where a save returns to, as the form posted it (raw values; the script
// URL-encodes them).
struct SaveReturn {
  bool add = true;
  std::string folder, displayMode, page;
  std::string keyWord, searchType, startDate, endDate;  // an edit reached from search results
  bool detail = false;                                   // ShowDetail: the left panel follows
  std::string_view folderSymbol;                         // the toolbar mode of a folder ("ViewPictureFolder")
  std::string_view searchSymbol;                         // of search results ("PictureSearch")
};
// The script that ends a successful save of a `channel` item: after an add
// the choice of adding another, after an edit back to the list (the search
// results when keyWord is set), with the toolbar and left panel following.
std::string saveAnswerScript(const Channel& channel, const SaveReturn& r);
// The return as posted: the fields "DisplayMode", "Page", "KeyWord",
// "SearchType", "StartDate" and "EndDate" read through `posted`.
SaveReturn postedReturn(const std::function<std::string(const char*)>& posted, bool add, std::string folder,
                        bool detail, std::string_view folderSymbol, std::string_view searchSymbol);

// The row a picture or download save stores once its form is read and
// checked. `values` holds the values of `columns` (the form's columns,
// comma-separated, constant text of the caller) in their order, the
// content's place (`contentAt`) left to fill: an add stores the content
// with its inner-link words made links, then Fname (made from the path
// code, the date and the extension), the administrator as `inputColumn`,
// RefreshTF 0, DelTF 0 and OrderID 1; an edit stores the content as posted
// and Fname as the stored name with the new extension. Either way the
// content is stored in its saved form (cms::savedMarkup).
struct ItemRow {
  std::string_view columns;
  std::vector<Variant> values;
  size_t contentAt = 0;
  std::string content;
  long fsoType = 1;
  Variant addDate;
  std::string ext;
  std::string_view inputColumn;  // "DownInput"
  // An edit: the row's ID, its stored file name and the posted key.
  Variant rowId;
  std::string oldFname, key;
};
// Inserts (`add`) or updates the row of `channel` and returns the item's
// key. A failure alerts "保存失败:" with the reason and goes back (ending
// the request); nothing is remembered or published then.
std::string storeItemRow(PageComponent& page, const Channel& channel, bool add, ItemRow row);

// What follows a stored save of `key`: after an add the Session keeps the
// keywords, author and origin for the next form; with `publish` the item's
// pages are built (a failure alerts `noun` + "已保存,发布失败:" and the
// reason and goes on); then the answer script of `back`.
struct SavedEntries {
  std::string keyWords, author, origin;
};
void finishItemSave(PageComponent& page, const Channel& channel, const std::string& key, const SavedEntries& entries,
                    bool publish, std::string_view noun, const SaveReturn& back);

}  // namespace qw::cms
