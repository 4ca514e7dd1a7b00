// The rules the channels' save pages share for the posted item form:
// quotes removed from the plain text fields, check boxes read as flags, the
// page extensions a generated page may take, and the folder that remote
// pictures are copied into.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cms/Channel.h"
#include "host/core/Variant.h"

namespace qw {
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

}  // namespace qw::cms
