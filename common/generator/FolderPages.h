// FolderPages: the column, special-topic, channel special-topic summary and
// common pages of the page generator, and the paged writer (GetPageStr)
// that writes a page whose list is too long for one file as index.html,
// index_2.html, ... each with a pager.
//
// Rules kept here:
// - Each builder records its page kind in the generation context before
//   anything is expanded, runs the site-wide labels, then stored and
//   snippet labels, marks every paged-list label of its kind with
//   "{PageListStr}" (written exactly, letter case counts) and then expands
//   the function labels, where the paged list leaves its pages in
//   PageArticleList; the builder writes them with the pager and clears the
//   value, or writes the page once without the marker.
// - A special topic's page fills its own two labels once every other label
//   is expanded, so what an editor typed there is never read as a label:
//   "{$GetSpecialName}" the topic's name and "{$GetSpecialNote}" its
//   introduction, both escaped, the introduction's line breaks kept as
//   "<br>" (written exactly, letter case counts).
// - Folder parts from the database (Folder, SpecialEName) must be plain
//   relative paths; another one stops the build with an error before any
//   file is written. Old pages beyond the new count are left as they are.
// A part of Refresh, built per call.
#pragma once

#include <string>
#include <string_view>

#include "host/core/Variant.h"

namespace qw {
class Args;
namespace db {
class Recordset;
}
}  // namespace qw

namespace qw::common {

class Refresh;

class FolderPages {
 public:
  explicit FolderPages(Refresh& r) : r_(r) {}

  // Writes the list pages of `pageContent` (pages each ending "[NextPage]")
  // into `fileContent` at "{PageListStr}"; the number of files written.
  long writePagedList(std::string_view pageContent, std::string_view linkUrl, std::string_view index,
                      std::string_view fileContent, std::string_view filePath, std::string_view secondDomain,
                      bool showTurnTo);

  Variant RefreshArticleFolder(Args a);
  Variant RefreshSpecials(Args a);
  Variant RefreshChannelSpecials(Args a);
  Variant RefreshCommonPage(Args a);
  Variant GetPageStr(Args a);

 private:
  struct Kind;
  bool buildPaged(const Kind& kind, const db::Recordset& row);

  Refresh& r_;
};

}  // namespace qw::common
