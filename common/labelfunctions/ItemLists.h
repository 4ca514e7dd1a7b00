// ItemLists: the title lists of the article and download channels — the
// list renderer, the folder list, headlines, related items, one box per
// sub-folder and the paged list of a column — as one engine driven by a
// row of the list-kind table (the channel's table, key, page kinds, texts).
// A part of RefreshFunction, built per call.
//
// Rules kept here:
// - One query per list: the renderer reads its rows once, in the query's
//   order; folder addresses come from a row cache local to the list, so a
//   run of rows of one folder costs one folder lookup.
// - Every value reaches SQL as a bound parameter; counts are whole numbers
//   (LabelValues::count), sort orders come from LabelValues::orderBy.
// - Titles are shortened by GotTopic's rule (entity form) or HTML-escaped;
//   addresses go through the attribute escaper.
// - The paged lists return "" and leave their pages, each ending with
//   "[NextPage]", in the request's hand-back value of their kind.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/core/Variant.h"

namespace qw {
class Args;
}

namespace qw::common {

class RefreshFunction;

// What differs between the article and the download lists.
struct ListKind {
  int channel;                    // 1 articles, 3 downloads
  std::string_view table, key;    // "QW_Article", "NewsID"
  std::string_view columns;       // the columns the rows are read with
  std::string_view folderPage;    // RefreshType of the channel's column page
  std::string_view contentPage;   // RefreshType of the item page
  std::string_view itemKey;       // generation-context key of the item built
  std::string_view handBack;      // generation-context key of the paged list
  std::string_view emptyBox;      // a sub-folder box without items
  std::string_view emptyPaged;    // a paged list without items
  std::string_view noRelated;     // related items that match nothing
  std::string_view unit;          // "篇": the unit of the paged summary row
  bool articles;                  // decorated titles and the comment link
};

class ItemLists {
 public:
  explicit ItemLists(RefreshFunction& r) : r_(r) {}

  static const ListKind& articles();
  static const ListKind& downloads();

  // How the renderer lays out its rows.
  struct Layout {
    std::string moreLink;  // a ready "more" row, or ""
    bool showClassName = false;
    std::string openTypeStr;
    Variant rowHeight, titleLen;
    long columns = 1;
    bool showPicFlag = false;
    Variant navType, nav, splitPic, dateRule, dateAlign, titleCss, dateCss;
  };
  // The query of a list: WHERE conditions (joined by AND) and parameters.
  struct Query {
    std::vector<std::string> where;
    std::vector<Variant> params;
    std::string_view order = "AddDate DESC";
    long limit = 10;
  };

  // The renderer: the table of the query's rows; "" when there is none.
  std::string render(const ListKind& kind, const Query& q, const Layout& l);
  // The folder list of GetArticleList / GetDownLoadList.
  std::string folderList(const ListKind& kind, Args a);
  std::string related(const ListKind& kind, const Variant& number, const Layout& l);
  std::string boxes(const ListKind& kind, Args a);
  std::string paged(const ListKind& kind, Args a);

  Variant GetArticleList(Args a);
  Variant GetDownLoadList(Args a);
  Variant GetStripArticle(Args a);
  Variant GetCorrelativeArticle(Args a);
  Variant GetCorrelativeDownLoad(Args a);
  Variant GetCirArticleList(Args a);
  Variant GetCirDownLoadList(Args a);
  Variant GetLastArticleList(Args a);
  Variant GetLastDownLoadList(Args a);

 private:
  RefreshFunction& r_;
};

}  // namespace qw::common
