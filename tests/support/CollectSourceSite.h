// CollectSourceSite: a source site for the collector's tests and benchmark,
// served by a LoopbackHttpServer, and the collection items that read it.
//
// Sections (each under its own prefix, with the same page layout):
//   /gbk/      pages in GBK, charset in the Content-Type header
//   /utf8/     UTF-8 declared by <meta charset>
//   /plain/    UTF-8 declared nowhere (decoded as GB18030: garbled, not lost)
//   /mislabel/ UTF-8 labelled "charset=gbk"
//   /members/  GBK, readable only with the cookie /login.asp sets for
//              user=editor&pass=secret (else a page holding "请先登录")
// Each has list pages for the four paging kinds: list.htm (one page),
// next1.htm .. nextN.htm (a "下一页" link to the next), list_1.htm ..
// list_N.htm (numbered), and any of them by hand (ListPaingStr3). A list
// page links `perList` articles: art<K>.htm, K from 1 (with `overlap` n,
// the first n of a paged list page are the last n of the page before
// it). Articles are <h1 class=title>..</h1>, <!--content-->..<!--/content--> with one
// picture (../pic/<K>.gif, a real GIF), author and date spans; with
// `pagedEvery` n, every n-th article has a second page art<K>_2.htm
// joined by a "下一页" link.
// Bad pages: /bad/list.htm links each of these: art500.htm (500 in the site's layout), art404.htm
// (404 in the layout), loop.htm (a redirect loop), never.htm (never
// answers), big.htm (a body over the client's cap, when the test lowers
// it), cyclic.htm (its next page is itself), brokennext.htm (its next page
// answers 500), script.htm (script, onerror, srcdoc, javascript: and forum
// tags in its content), pictures.htm (an HTML "picture", an svg, x.exe).
//
// item() gives the QW_CollectItem columns of a runnable item for a section;
// insertItem() writes a row (values bound). Thread-safe as the server is.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/core/Variant.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/PageHarness.h"

namespace qw::db {
class Connection;
}

namespace qw::test {

class CollectSourceSite {
 public:
  struct Options {
    int lists = 3;       // list pages of the paged kinds
    int perList = 3;     // articles a list page links
    int pagedEvery = 0;  // every n-th article has two pages (0: none)
    int overlap = 0;     // articles a paged list page shares with the page before it
  };
  explicit CollectSourceSite(Options o);
  CollectSourceSite() : CollectSourceSite(Options{}) {}

  LoopbackHttpServer& server() { return srv_; }
  std::string url(const std::string& path) const { return srv_.url(path); }
  const Options& options() const { return o_; }

  // The title and content text of article K as the site writes them.
  static std::string title(int k);
  static std::string text(int k);
  // The GIF of picture K (distinct bytes per K).
  static std::string picture(int k);

  // Column values of a runnable item that collects `section` ("gbk", ...)
  // from `firstList` (a path below the section), into folder `classId`.
  std::map<std::string, Variant> item(const std::string& name, const std::string& section,
                                      const std::string& firstList, const std::string& classId) const;
  // Inserts a QW_CollectItem row; returns its ItemID.
  static long insertItem(db::Connection& items, const std::map<std::string, Variant>& columns);

  // Following a run as a browser does: the address a page's meta refresh
  // leads to ("" when none), and the request for a run page's address
  // ("Page.asp?a=1&b=2", relative to /admin/Collect/).
  static std::string refreshTarget(const std::string& html);
  static PageRequest runRequest(const std::string& address);

 private:
  void install();
  std::string listPage(const std::string& section, int first, int count, const std::string& next) const;
  std::string article(const std::string& section, int k, int part) const;

  Options o_;
  LoopbackHttpServer srv_;
};

}  // namespace qw::test
