// Test support for the label functions: a site with a small article folder
// tree, the friend-link and announcement tables, and a helper that calls a
// label member with the values a label writes (split at the commas).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/Pages.h"
#include "common/generator/GenerationContext.h"
#include "common/labelfunctions/RefreshFunction.h"
#include "host/core/DateFunctions.h"
#include "tests/support/SiteFixture.h"

namespace qw::common::test {

// Folders of the article channel (site address http://localhost/, channel
// address http://localhost/Article/):
//   1  新闻 news/          top, shown in the navigation bar
//   11 体育 news/sport/    below 1
//   12 财经 news/money/    below 1, deleted
//   2  娱乐 fun/           top, bound to http://fun.example/
//   21 电影 fun/film/      below 2
class LabelSite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qw::test::SiteFixture::useLinked(kPageTable); }

  LabelSite() {
    folder("1", "新闻", "news/", "0", "1,", "", 0, 1, 1);
    folder("11", "体育", "news/sport/", "1", "1,11,", "", 0, 0, 2);
    folder("12", "财经", "news/money/", "1", "1,12,", "", 1, 0, 3);
    folder("2", "娱乐", "fun/", "0", "2,", "http://fun.example/", 0, 1, 4);
    folder("21", "电影", "fun/film/", "2", "2,21,", "http://fun.example/", 0, 0, 5);
  }

  void folder(const char* id, const char* name, const char* path, const char* parent, const char* ts,
              const char* domain, int deleted, int top, int order) {
    f.exec(
        "INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS, FolderFsoIndex, FolderDomain, DelTF, "
        "TopFlag, FolderOrder) VALUES (?, 1, ?, ?, ?, ?, 'index.html', ?, ?, ?, ?)",
        {id, name, path, parent, ts, domain, deleted, top, order});
  }
  // An approved article; `added` is an SQL date text ("" for now).
  void article(const std::string& id, const std::string& tid, const std::string& title, const std::string& added = "",
               const std::string& keywords = "", int strip = 0) {
    f.exec(
        "INSERT INTO QW_Article (NewsID, Tid, Title, Fname, Verific, DelTF, KeyWords, Strip, AddDate) "
        "VALUES (?, ?, ?, ?, 1, 0, ?, ?, ?)",
        {id, tid, title, id + ".html", keywords, strip, added.empty() ? Now() : Variant(added)});
  }

  // Sets what the page being generated is.
  void generating(std::string_view type, std::string_view folderId, std::string_view itemKey = {},
                  std::string_view item = {}) {
    GenerationContext g(page.context());
    g.set(gen::kRefreshType, Variant(std::string(type)));
    g.set(gen::kRefreshFolderID, Variant(std::string(folderId)));
    if (!itemKey.empty()) g.set(itemKey, Variant(std::string(item)));
  }

  // Calls label member `name` with `values` split at ",", as the label
  // pipeline passes them (text, by reference).
  std::string label(std::string_view name, std::string_view values) {
    std::vector<Variant> v;
    size_t start = 0;
    for (;;) {
      size_t comma = values.find(',', start);
      v.emplace_back(std::string(values.substr(start, comma == std::string_view::npos ? comma : comma - start)));
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    return invoke(name, v).text();
  }
  Variant invoke(std::string_view name, std::vector<Variant>& v) {
    std::vector<Variant*> refs;
    for (auto& x : v) refs.push_back(&x);
    return r.invoke(name, MemberKind::Method, Args(refs));
  }

  qw::test::SiteFixture f;
  qw::test::SitePage page = f.page();
  Variant component{page.create("QW_Common.RefreshFunction")};
  RefreshFunction& r = *qw::as<RefreshFunction>(component);
};

// Occurrences of `what` in `s`.
inline size_t count(std::string_view s, std::string_view what) {
  size_t n = 0;
  for (size_t p = s.find(what); p != std::string_view::npos; p = s.find(what, p + what.size())) ++n;
  return n;
}

}  // namespace qw::common::test
