// Two real servers on one database (PostgreSQL when QWCMS_E2E_PG is set,
// else one SQLite file): what one server keeps in memory between requests
// must follow the rows another writer changes. The second server publishes
// an article page, the rows behind it change elsewhere, and its next run
// shows every change: template, stored label, folder name, configuration,
// the neighbour's title in the previous/next links, and a title's colour in
// the folder's list of newest articles.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <string>

#include "host/core/Variant.h"
#include "host/fs/FileIO.h"
#include "host/text/CodePage.h"
#include "tests/support/ServerProcess.h"

namespace {

using qw::Variant;

size_t collect(char* data, size_t size, size_t n, void* out) {
  static_cast<std::string*>(out)->append(data, size * n);
  return size * n;
}

// One console user of a server: the session cookie kept between requests.
class ConsoleClient {
 public:
  explicit ConsoleClient(const qw::test::ServerProcess& server) : server_(server), curl_(curl_easy_init()) {
    curl_easy_setopt(curl_, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(curl_, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl_, CURLOPT_TIMEOUT, 60L);
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &body_);
    // As from the console's pages: the console answers only their requests.
    referer_ = server_.url("/admin/Main.asp");
    curl_easy_setopt(curl_, CURLOPT_REFERER, referer_.c_str());
  }
  ~ConsoleClient() { curl_easy_cleanup(curl_); }

  long request(const std::string& path, const std::string* form = nullptr) {
    body_.clear();
    const std::string u = server_.url(path);
    curl_easy_setopt(curl_, CURLOPT_URL, u.c_str());
    if (form) curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, form->c_str());
    else curl_easy_setopt(curl_, CURLOPT_HTTPGET, 1L);
    long status = 0;
    if (curl_easy_perform(curl_) == CURLE_OK) curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &status);
    return status;
  }
  bool login() {
    const std::string form = "UserName=" + server_.adminUser() + "&PassWord=" + server_.adminPassword();
    return request("/admin/login.asp", &form) == 302;
  }
  // The whole content run of the article channel, one request a step; true
  // when it reached its end page.
  bool publishArticles() {
    const std::string form = "SubmitAll=x";
    long status = request("/admin/Refresh/RefreshHtmlSave.asp?Types=Content&RefreshFlag=All&ChannelID=1", &form);
    for (int steps = 0; status == 200 && steps < 100; ++steps) {
      static const std::string mark = "content=\"0;url='";
      size_t at = body_.find(mark);
      if (at == std::string::npos) return body_.find(qw::text::toCp936("生成文章结束")) != std::string::npos;
      at += mark.size();
      std::string next = body_.substr(at, body_.find('\'', at) - at);
      for (size_t amp; (amp = next.find("&amp;")) != std::string::npos;) next.replace(amp, 5, "&");
      status = request("/admin/Refresh/" + next);
    }
    return false;
  }

 private:
  const qw::test::ServerProcess& server_;
  CURL* curl_;
  std::string body_, referer_;
};

std::string page(const qw::test::ServerProcess& server, const std::string& sitePath) {
  std::string bytes;
  if (!qw::fs::readFile((server.siteDir() / sitePath).string(), bytes)) return "(none)";
  return qw::text::fromCp936(bytes);
}

TEST(SharedDatabase, ASecondServerSeesEveryChangeOfTheRowsItKeepsAtItsNextRequest) {
  qw::test::ServerProcess first, second;
  ASSERT_TRUE(first.start()) << first.log();
  ASSERT_TRUE(second.startBeside(first)) << second.log();
  {
    auto db = first.openSiteDb();
    db->execute("UPDATE QW_Config SET WebName = '旧站名', PublishInfo = '0'");
    db->execute(
        "INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, ChannelID, IsDefault, TemplateContent) "
        "VALUES (300, '内容页', 3, 1, 0, ?)",
        {Variant("旧模板|{$GetSiteName}|{LB_标记}|{$GetLocation(false,>>,0,,0,)}|{$GetPrevArticle}|{$GetArticleTitle}|"
                 "{$GetArticleList(-1,false,false,_blank,0,10,22,30,AddDate Desc,1,false,0,·,0,,,1,right,,)}")});
    db->execute("INSERT INTO QW_Label (ID, LabelName, LabelType, LabelContent) VALUES ('1', '{LB_标记}', 1, '旧标签')");
    db->execute("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS, ArticleTemplateID, FolderFsoIndex) "
                "VALUES ('F1', 1, '旧栏目', 'f1/', '0', 'F1,', 300, 'index.html')");
    for (int i = 1; i <= 2; ++i)
      db->execute("INSERT INTO QW_Article (NewsID, Tid, Title, ArticleContent, Verific, TemplateID, Fname, AddDate) "
                  "VALUES (?, 'F1', ?, '正文', 1, 300, ?, ?)",
                  {Variant("n" + std::to_string(i)), Variant("标题" + std::to_string(i)),
                   Variant(std::to_string(i) + ".html"), Variant::date(45000.0 + i)});
  }
  ConsoleClient editor(second);
  ASSERT_TRUE(editor.login());
  ASSERT_TRUE(editor.publishArticles());
  const std::string before = page(second, "Article/f1/2.html");
  for (const char* old : {"旧模板", "旧站名", "旧标签", "旧栏目", "标题1"}) EXPECT_NE(before.find(old), std::string::npos) << before;

  // Changed by another writer: this test, a third process on the database.
  {
    auto db = first.openSiteDb();
    db->execute("UPDATE QW_Config SET WebName = '新站名'");
    db->execute("UPDATE QW_Template SET TemplateContent = REPLACE(TemplateContent, '旧模板', '新模板')");
    db->execute("UPDATE QW_Label SET LabelContent = '新标签'");
    db->execute("UPDATE QW_Class SET FolderName = '新栏目'");
    db->execute("UPDATE QW_Article SET Title = '新标题' WHERE NewsID = 'n1'");
    db->execute("UPDATE QW_Article SET TitleFontColor = '#123456' WHERE NewsID = 'n2'");
    db->execute("UPDATE QW_Article SET Hits = Hits + 5");  // counted hits change nothing a page shows here
  }
  ASSERT_TRUE(editor.publishArticles());
  const std::string after = page(second, "Article/f1/2.html");
  for (const char* fresh : {"新模板", "新站名", "新标签", "新栏目", "新标题", "#123456"})
    EXPECT_NE(after.find(fresh), std::string::npos) << fresh << "\n" << after;
  second.stop();
}

}  // namespace
