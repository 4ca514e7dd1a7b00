// DictionaryPageTest: the fixture of the dictionary and comment page tests: a fresh
// site, the module's classes linked in, a super administrator logged in,
// and helpers to run the channel's pages and to arrange items and comments.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "article/Pages.h"
#include "tests/support/ConsoleLogin.h"
#include "tests/support/SiteFixture.h"

namespace qw::article::test {

using qw::test::Fields;
using qw::test::PageRequest;
using qw::test::PageResult;

// Part of the page's refusal answer; tests look for it within the text, so the markup around it
// may change. The comment list words its refusal differently.
inline constexpr const char* kRefused = "你没有此项操作的权限";

// GoogleTest builds a new object for each test, so each one starts with its own site and session
// and nothing carries over.
class DictionaryPageTest : public ::testing::Test {
 protected:
  // Runs once ahead of the first test of a suite, so the pages are linked before a request names
  // one.
  static void SetUpTestSuite() { qw::test::SiteFixture::useLinked(kPageTable); }
  void SetUp() override { asSuper(); }

  // Both logins act on the session of f, so a test may switch in the middle and its later requests
  // run with the new rights.
  void asSuper() { qw::test::logInSuper(f.session()); }
  // An administrator of the article channel by codes, holding `powers`.
  void asEditor(const std::string& powers) { qw::test::logInEditor(f.session(), powers, "ArticlePower"); }

  // The short name fills both places: Article_OriginList runs the class
  // QW_Article.Article_OriginList at /admin/Article/Article_OriginList.asp.
  PageResult get(const std::string& page, Fields query = {}) {
    return f.harness().run("QW_Article." + page,
                           PageRequest{.path = "/admin/Article/" + page + ".asp", .query = std::move(query)});
  }
  // Form fields and query values stay separate, as a page may read them from different places.
  PageResult post(const std::string& page, Fields form, Fields query = {}) {
    return f.harness().run("QW_Article." + page, PageRequest{.method = "POST",
                                                             .path = "/admin/Article/" + page + ".asp",
                                                             .query = std::move(query),
                                                             .form = std::move(form)});
  }
  // Takes the first value of the result as a number, so it suits a count as well as a single
  // numeric column.
  long long count(const std::string& sql, const std::vector<Variant>& params = {}) { return f.scalar(sql, params).lng(); }

  // The article belongs to no folder, which is enough for counting keyword uses.
  void addArticle(const std::string& newsId, const std::string& keywords, const std::string& date,
                  const std::string& title = "标题") {
    f.exec("INSERT INTO QW_Article (NewsID, Tid, Title, KeyWords, AddDate, Fname) VALUES (?, '', ?, ?, ?, 'a.html')",
           {Variant(newsId), Variant(title), Variant(keywords), Variant(date)});
  }
  // Returns the highest ID as the key of the new row, which holds as long as keys grow with each
  // insert.
  long addComment(int channel, const std::string& content, const std::string& user = "网友", int verific = 0,
                  const std::string& email = "", const std::string& classId = "c1", const std::string& infoId = "i1") {
    f.exec("INSERT INTO QW_Comment (ChannelID, ClassID, InfoID, UserName, Email, UserIP, AddDate, Verific, Content) "
           "VALUES (?, ?, ?, ?, ?, '127.0.0.1', '2020-01-02 03:04:05', ?, ?)",
           {Variant(channel), Variant(classId), Variant(infoId), Variant(user), Variant(email), Variant(verific),
            Variant(content)});
    return f.scalar("SELECT MAX(ID) FROM QW_Comment").lng();
  }

  // Holds the database, the session and the page runner that the helpers above share.
  qw::test::SiteFixture f;
};

}  // namespace qw::article::test
