// ArticlePages: the article builder of the page generator. One article row
// (the caller's open recordset, positioned on it, neither moved nor closed)
// becomes its page file, or one file per part when the body is split by
// "[NextPage]": name.html, name_2.html, ... in the folder's directory, each
// with the generator comment, the page-navigation bar of a split article,
// the article's own labels, the previous/next links and the comment form.
//
// Rules kept here:
// - The generation context records the article (RefreshType
//   "ArticleContent", RefreshFolderID, RefreshArticleID) before anything is
//   expanded. The template is fetched and its stored labels expanded on
//   every build; the site-wide and function-label expansion is kept in the
//   request's content-template cache for the next article of the same
//   folder and template, and, when its labels come from stamped rows alone,
//   in the process cache under their stamps, unless the template holds the
//   related-articles label, which is expanded per page for the article built.
// - File names come from the database: a Fname without "." and a Fname or
//   folder that is not a plain relative path (a "..", a backslash, a
//   leading "/") stop the build with an error before any file is written.
// - An empty or NULL body writes no file; the builder's result says whether
//   the page is there (written now, or left as it was).
// - A page built from a kept shell is noted (PublishedPages) with the
//   signature of what it is made of; a build with the same signature whose
//   files are as they were left is not rendered again.
// - Values from rows put into attributes (previous/next title and address)
//   have '"', "<" and ">" encoded; "&" stays so stored entities show.
// A part of Refresh, built per call.
#pragma once

#include <cstdint>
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
namespace sitecache {
struct FolderRow;
}

class ArticlePages {
 public:
  explicit ArticlePages(Refresh& r) : r_(r) {}

  // Builds and writes the pages of the article `row` stands on; true when
  // at least one file was written.
  bool build(const db::Recordset& row);
  // The article's own labels of `page` filled from `row`, `body` being this
  // page's part of the body (wrapped or replaced as the labels say).
  std::string fillArticleLabels(const db::Recordset& row, std::string page, std::string& body);
  // The link to the previous ("Prev") or next ("Next") approved article of
  // folder `tid` relative to row number `nowId`; "没有了" without one, ""
  // for another `which`.
  std::string prevNextLink(const Variant& nowId, std::string_view tid, std::string_view which);
  // The comment form of one item; every argument is written as given, so
  // each comes ready for an attribute (the domain by the address rule).
  static std::string commentForm(std::string_view channel, std::string_view classId, std::string_view infoId,
                                 std::string_view domain);

  Variant RefreshArticleContent(Args a);
  Variant ReplaceNewsContent(Args a);
  Variant ReplacePrevNextArticle(Args a);
  Variant GetWriteComment(Args a);

 private:
  // The function labels of `text` (a content template with its stored and
  // site-wide labels in) expanded; `kept` says whether the result may be
  // kept between requests (see build()): every label left is one whose
  // output comes from the stamped rows, the current folder and `day` alone,
  // and none failed.
  std::string shell(const std::string& text, const std::string& day, bool& kept);
  // A hash of what a page built from the kept shell `shell` shows of the
  // rows it reads in part: the shell, its folder (`folder`, its address
  // `folderAddress`), every column of `row` a page may show, and the
  // neighbours' links the shell holds.
  uint64_t shownHash(const db::Recordset& row, const std::string& shell, const sitecache::FolderRow& folder,
                     const std::string& folderAddress);

  Refresh& r_;
};

}  // namespace qw::common
