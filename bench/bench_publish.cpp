// The publishing console's chained runs on the real server (qwcms serve,
// SQLite, a fresh installation): 10,000 approved articles round-robin in 20
// folders, bodies of about 3.2 KB of mixed Chinese and ASCII, a content
// template with the site-wide labels, a breadcrumb, the navigation (a
// stored label), the folder's 10 newest and previous/next links, and folder
// lists paged by 20. One keep-alive client logs in, posts AllForm of
// channel 1 and follows every refresh element, one request at a time, to
// the end page; then the same article run again over the pages it wrote
// (republish, nothing changed), again after 10% of the articles changed in
// the database, again after the content template changed (every page
// changes), and the folder run "All". The picture and download channels
// follow, a fifth as many items each, through the same four runs. Each
// republish line gives the pages built (the server's count) against the
// pages whose files changed.
//
// In the same run, for the ratios: the same client fetching a small static
// file 10,000 times on its one connection (the chain's own floor), and the
// article files written raw in one thread (temporary file and rename, the
// bytes the run wrote). Each timed part starts after a sync, so that what
// an earlier part wrote is not written back in its time, and ends with one,
// so that its own writes are on disk within it. Printed at the end: pages per second, the server's
// CPU (user + system, from /proc) per page, its peak RSS after 1,000 and
// after 10,000 pages, and the chain's wall time against the raw write and
// against the static floor; then 50 article saves with 立即发布 (the row
// and its page) in the full site, their wall and server CPU time each. The lines `statements per step`, `server CPU
// per step` and `chain/floor` compare the article run with its floor; the
// statements are the server's own count (it reports them on SIGUSR1). The
// republish lines give each run's wall time against the first run and how
// many article files it replaced (a page whose bytes are the same is left as
// it is).
//
// QWCMS_BENCH_ARTICLES sets another article count (for a quick look). When
// QWCMS_TEST_PG names a PostgreSQL server, the same run follows on a fresh
// installation there, and a line at the end gives its article run's wall time
// against SQLite's. Where `hugo` is installed, the same site shape
// written as Markdown is built by it, warm, as the peer.
#include <signal.h>
#include <sys/stat.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/support/KeepAliveClient.h"
#include "host/db/Pool.h"
#include "host/fs/AtomicFile.h"
#include "host/text/CodePage.h"
#include "host/text/Escape.h"
#include "tests/support/ServerProcess.h"

namespace {

using qw::Variant;
using qw::bench::KeepAliveClient;
using Clock = std::chrono::steady_clock;

int kArticles = 10000;
constexpr int kFolders = 20;
int kFloorRequests = 10000;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The server's CPU time (user + system) in seconds, from /proc/<pid>/stat.
double cpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t at = stat.rfind(')');  // the command name may hold blanks
  std::vector<std::string> fields;
  for (size_t from = at + 2; from < stat.size();) {
    size_t blank = stat.find(' ', from);
    if (blank == std::string::npos) blank = stat.size();
    fields.push_back(stat.substr(from, blank - from));
    from = blank + 1;
  }
  // After the name: state is field 3, utime 14 and stime 15 (1-based).
  const double ticks = static_cast<double>(std::stoull(fields.at(11)) + std::stoull(fields.at(12)));
  return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// A value of /proc/<pid>/status in KiB ("VmHWM", "VmRSS").
long statusKiB(pid_t pid, const std::string& key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key + ":", 0) == 0) return std::atol(line.c_str() + key.size() + 1);
  return -1;
}

// The server's counts of statements run and pages built: it writes them on
// SIGUSR1 (the pages first).
struct Counts {
  unsigned long long statements = 0, pages = 0;
};
Counts countsOf(const qw::test::ServerProcess& server) {
  static const std::string mark = "statements run: ", pagesMark = "pages built: ";
  auto count = [&](const std::string& log) {
    size_t n = 0;
    for (size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) ++n;
    return n;
  };
  const size_t before = count(server.log());
  ::kill(server.pid(), SIGUSR1);
  for (int i = 0; i < 2000; ++i) {
    std::string log = server.log();
    if (count(log) > before) {
      Counts c;
      c.statements = std::stoull(log.substr(log.rfind(mark) + mark.size()));
      if (const size_t at = log.rfind(pagesMark); at != std::string::npos)
        c.pages = std::stoull(log.substr(at + pagesMark.size()));
      return c;
    }
    ::usleep(1000);
  }
  return {};
}

std::string articleBody() {
  std::string body;
  for (int i = 0; i < 39; ++i)
    body += "<p>这是一篇文章的正文，写得很长，有很多字。The body of an article, line " + std::to_string(i) + ".</p>\r\n";
  return body;
}

void seed(qw::test::ServerProcess& server) {
  auto db = server.openSiteDb();
  db->execute("UPDATE QW_Config SET WebUrl = ?, PublishInfo = '0', FsoWay = 1", {Variant(server.url(""))});
  db->execute(
      "INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, ChannelID, IsDefault, TemplateContent) "
      "VALUES (300, '内容页', 3, 1, 0, ?)",
      {Variant("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
               "<title>{$GetArticleTitle} - {$GetSiteTitle}</title></head><body>\r\n"
               "<div class=\"top\">{$GetSiteLogo} {$GetSiteName} {$GetSiteUrl}</div>{LB_导航}\r\n"
               "<div class=\"path\">{$GetLocation(false,>>,0,,0,)}</div>\r\n"
               "<div class=\"main\"><h1>{$GetArticleTitle}</h1><p>{$GetArticleAuthor} {$GetArticleDate}</p>"
               "{$GetArticleContent}<p>上一篇：{$GetPrevArticle}</p><p>下一篇：{$GetNextArticle}</p></div>\r\n"
               "<div class=\"side\">{$GetArticleList(-1,false,false,_blank,0,10,22,30,AddDate Desc,1,false,0,·,0,,,1,"
               "right,,)}</div>\r\n<div class=\"foot\">{$GetCopyRight}</div></body></html>\r\n")});
  db->execute(
      "INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, ChannelID, IsDefault, TemplateContent) "
      "VALUES (301, '栏目页', 2, 1, 0, ?)",
      {Variant("<html><head><title>{$GetSiteTitle}</title></head><body>{LB_导航}\r\n"
               "<div class=\"path\">{$GetLocation(false,>>,0,,0,)}</div>\r\n"
               "<div class=\"list\">{$GetLastArticleList(20,22,false,_blank,30,AddDate Desc,false,false,0,·,,1,"
               "right,,)}</div>\r\n</body></html>\r\n")});
  db->execute("INSERT INTO QW_Label (ID, LabelName, LabelType, LabelContent) VALUES ('1', '{LB_导航}', 1, "
              "'<div class=\"nav\"><a href=\"{$GetSiteUrl}\">首页</a> | <a href=\"{$GetSiteUrl}Article/\">文章</a></div>')");
  for (int k = 0; k < kFolders; ++k)
    db->execute("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS, ArticleTemplateID, FolderTemplateID, "
                "FolderFsoIndex, FolderOrder) VALUES (?, 1, ?, ?, '0', ?, 300, 301, 'index.html', ?)",
                {Variant("F" + std::to_string(100 + k)), Variant("栏目" + std::to_string(k)),
                 Variant("f" + std::to_string(k) + "/"), Variant("F" + std::to_string(100 + k) + ","), Variant(k)});
  const std::string body = articleBody();
  db->beginTrans();
  for (int i = 0; i < kArticles; ++i)
    db->execute("INSERT INTO QW_Article (NewsID, Tid, Title, ArticleContent, Verific, TemplateID, Fname, AddDate, "
                "Author) VALUES (?, ?, ?, ?, 1, 300, ?, ?, '作者')",
                {Variant("n" + std::to_string(i)), Variant("F" + std::to_string(100 + i % kFolders)),
                 Variant("文章标题 " + std::to_string(i)), Variant(body), Variant(std::to_string(i) + ".html"),
                 Variant::date(45000.0 + i / 1440.0)});
  db->commitTrans();
  db->close();
  qw::db::Pool::instance().drain(server.siteConnStr());
  std::ofstream(server.siteDir() / "floor.html") << "<html><body>floor</body></html>\n";
}

// The address the answer's refresh element names, "" at the end.
std::string nextAddress(const std::string& body) {
  static const std::string mark = "content=\"0;url='";
  size_t at = body.find(mark);
  if (at == std::string::npos) return "";
  at += mark.size();
  std::string a = body.substr(at, body.find('\'', at) - at);
  for (size_t amp; (amp = a.find("&amp;")) != std::string::npos;) a.replace(amp, 5, "&");
  return a;
}

struct Chain {
  long pages = 0;
  double wall = 0, cpu = 0;
  unsigned long long statements = 0, built = 0;
  long hwmAt1000 = 0, hwmAtEnd = 0;
  bool ended = false;
};

// Posts the form and follows the chain to its end page.
Chain follow(KeepAliveClient& client, const qw::test::ServerProcess& process, const std::string& action,
             const std::string& endText) {
  Chain c;
  // What earlier runs wrote is on disk first: its write-back would
  // otherwise fall into this run's time.
  ::sync();
  const pid_t server = process.pid();
  const Counts counts0 = countsOf(process);
  const double cpu0 = cpuSeconds(server);
  const auto t0 = Clock::now();
  int status = client.post("/admin/Refresh/" + action, "SubmitAll=x");
  for (std::string next = nextAddress(client.body()); status == 200 && !next.empty();
       next = nextAddress(client.body())) {
    if (++c.pages == 1000) c.hwmAt1000 = statusKiB(server, "VmHWM");
    status = client.request("/admin/Refresh/" + next);
  }
  // The run's pages on disk: each timed part ends with its writes synced.
  ::sync();
  c.wall = seconds(Clock::now() - t0);
  c.cpu = cpuSeconds(server) - cpu0;
  const Counts counts = countsOf(process);
  c.statements = counts.statements - counts0.statements;
  c.built = counts.pages - counts0.pages;
  c.hwmAtEnd = statusKiB(server, "VmHWM");
  c.ended = status == 200 && client.body().find(qw::text::toCp936(endText)) != std::string::npos;
  if (!c.ended) std::cerr << "the run did not end (" << status << "):\n" << client.body().substr(0, 2000) << "\n";
  return c;
}

// The peer: the same site shape as Markdown files built by hugo (warm: the
// second build of the same tree), with the chain's wall time against it.
void hugoPeer(double chainWall) {
  if (std::system("command -v hugo >/dev/null 2>&1") != 0) {
    std::printf("\nhugo peer: skipped (hugo is not installed)\n");
    return;
  }
  qw::test::TempDir dir;
  const auto root = dir.path();
  std::filesystem::create_directories(root / "layouts" / "_default");
  std::ofstream(root / "config.toml") << "baseURL = 'http://127.0.0.1/'\ntitle = '网站'\ndisableKinds = ['taxonomy', "
                                         "'term', 'RSS', 'sitemap']\n[markup.goldmark.renderer]\nunsafe = true\n";
  std::ofstream(root / "layouts" / "_default" / "single.html")
      << "<html><head><meta charset=\"gb2312\"><title>{{ .Title }} - {{ .Site.Title }}</title></head><body>\n"
         "<div class=\"top\">{{ .Site.Title }} {{ .Site.BaseURL }}</div><div class=\"nav\"><a href=\"/\">首页</a></div>\n"
         "<div class=\"path\"><a href=\"/\">首页</a>>>{{ with .Parent }}<a href=\"{{ .RelPermalink }}\">{{ .Title "
         "}}</a>{{ end }}</div>\n<div class=\"main\"><h1>{{ .Title }}</h1><p>{{ .Params.author }} {{ .Date.Format "
         "\"2006-01-02\" }}</p>{{ .Content }}\n<p>上一篇：{{ with .PrevInSection }}<a href=\"{{ .RelPermalink }}\">{{ "
         ".Title }}</a>{{ else }}没有了{{ end }}</p><p>下一篇：{{ with .NextInSection }}<a href=\"{{ .RelPermalink "
         "}}\">{{ .Title }}</a>{{ else }}没有了{{ end }}</p></div>\n<div class=\"side\">{{ range first 10 "
         ".CurrentSection.Pages.ByDate.Reverse }}<a href=\"{{ .RelPermalink }}\">{{ .Title }}</a><br>{{ end "
         "}}</div></body></html>\n";
  std::ofstream(root / "layouts" / "_default" / "list.html")
      << "<html><body><div class=\"list\">{{ range first 20 .Pages.ByDate.Reverse }}<a href=\"{{ .RelPermalink "
         "}}\">{{ .Title }}</a><br>{{ end }}</div></body></html>\n";
  const std::string body = articleBody();
  for (int k = 0; k < kFolders; ++k) {
    const auto folder = root / "content" / ("f" + std::to_string(k));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "_index.md") << "---\ntitle: 栏目" << k << "\n---\n";
  }
  for (int i = 0; i < kArticles; ++i) {
    char date[32];
    const long minutes = i;
    std::snprintf(date, sizeof date, "2023-03-15T%02ld:%02ld:00", (minutes / 60) % 24, minutes % 60);
    std::ofstream(root / "content" / ("f" + std::to_string(i % kFolders)) / (std::to_string(i) + ".md"))
        << "---\ntitle: 文章标题 " << i << "\ndate: " << date << "\nauthor: 作者\n---\n" << body;
  }
  const std::string build = "cd '" + root.string() + "' && hugo --quiet >/dev/null 2>&1";
  if (std::system(build.c_str()) != 0) {
    std::printf("\nhugo peer: the build failed\n");
    return;
  }
  const auto t0 = Clock::now();
  const int rc = std::system(build.c_str());
  const double warm = seconds(Clock::now() - t0);
  std::printf("\nhugo peer: warm build of %d pages in %.2f s%s; chain / hugo = %.2f\n", kArticles, warm,
              rc == 0 ? "" : " (failed)", chainWall / warm);
}

// The inode and modification time of every article page, to count the
// pages a run replaced.
using FileMarks = std::vector<std::pair<ino_t, long long>>;
FileMarks articleMarks(const qw::test::ServerProcess& server) {
  FileMarks marks;
  for (int i = 0; i < kArticles; ++i) {
    const auto path = server.siteDir() / "Article" / ("f" + std::to_string(i % kFolders)) / (std::to_string(i) + ".html");
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) marks.emplace_back(st.st_ino, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec);
    else marks.emplace_back(0, 0);
  }
  return marks;
}

FileMarks marksOf(const std::vector<std::filesystem::path>& paths) {
  FileMarks marks;
  for (const auto& path : paths) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) marks.emplace_back(st.st_ino, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec);
    else marks.emplace_back(0, 0);
  }
  return marks;
}

long replaced(const FileMarks& before, const FileMarks& after) {
  long n = 0;
  for (size_t i = 0; i < before.size() && i < after.size(); ++i) n += before[i] != after[i];
  return n;
}

void printStep(const char* name, const Chain& c) {
  const double steps = std::max(1L, c.pages);
  std::printf("%s: %ld pages in %.2f s, %.3f ms wall and %.3f ms server CPU per step, %.1f statements per step, ended: %s\n",
              name, c.pages, c.wall, 1000 * c.wall / steps, 1000 * c.cpu / steps, c.statements / steps,
              c.ended ? "yes" : "NO");
}


// A media channel's runs (pictures or downloads): the first run, the same
// run over its pages (nothing changed), after a tenth of the items changed
// (their text only), and after the content template changed.
struct MediaSite {
  const char* name;       // "picture"
  const char* channel;    // "2"
  const char* table;      // "QW_Photo"
  const char* key;        // "PicID"
  const char* textColumn;  // "PictureContent"
  const char* dir;        // "Picture"
  long templateId;
  const char* templateText;
  const char* extraColumns;  // further columns of each row and their values
  const char* extraValues;
};

bool mediaRuns(KeepAliveClient& client, qw::test::ServerProcess& server, const MediaSite& m, int items) {
  {
    auto db = server.openSiteDb();
    db->execute("INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, ChannelID, IsDefault, TemplateContent) "
                "VALUES (?, '内容页', 3, ?, 0, ?)",
                {Variant(m.templateId), Variant(std::atoi(m.channel)), Variant(m.templateText)});
    for (int k = 0; k < kFolders; ++k)
      db->execute("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS, FolderFsoIndex, FolderOrder) "
                  "VALUES (?, ?, ?, ?, '0', ?, 'index.html', ?)",
                  {Variant(std::string(m.key) + std::to_string(k)), Variant(std::atoi(m.channel)),
                   Variant("栏目" + std::to_string(k)), Variant("m" + std::to_string(k) + "/"),
                   Variant(std::string(m.key) + std::to_string(k) + ","), Variant(100 + k)});
    const std::string body = articleBody().substr(0, 800);
    db->beginTrans();
    for (int i = 0; i < items; ++i)
      db->execute(std::string("INSERT INTO ") + m.table + " (" + m.key + ", Tid, Title, " + m.textColumn +
                      ", Verific, TemplateID, Fname, AddDate, Author" + m.extraColumns +
                      ") VALUES (?, ?, ?, ?, 1, ?, ?, ?, '作者'" + m.extraValues + ")",
                  {Variant(std::string("m") + std::to_string(i)), Variant(std::string(m.key) + std::to_string(i % kFolders)),
                   Variant("标题 " + std::to_string(i)), Variant(body), Variant(m.templateId),
                   Variant(std::to_string(i) + ".html"), Variant::date(45000.0 + i / 1440.0)});
    db->commitTrans();
    db->close();
    qw::db::Pool::instance().drain(server.siteConnStr());
  }
  std::vector<std::filesystem::path> paths;
  for (int i = 0; i < items; ++i)
    paths.push_back(server.siteDir() / m.dir / ("m" + std::to_string(i % kFolders)) / (std::to_string(i) + ".html"));
  const std::string run = std::string("RefreshHtmlSave.asp?Types=Content&RefreshFlag=All&ChannelID=") + m.channel;
  auto change = [&](const std::string& sql) {
    auto db = server.openSiteDb();
    db->execute(sql);
    db->close();
    qw::db::Pool::instance().drain(server.siteConnStr());
  };
  const Chain first = follow(client, server, run, "结束");
  const FileMarks written = marksOf(paths);
  const Chain unchanged = follow(client, server, run, "结束");
  const FileMarks afterUnchanged = marksOf(paths);
  change(std::string("UPDATE ") + m.table + " SET " + m.textColumn + " = " + m.textColumn +
         " || '<p>改过的介绍。</p>' WHERE ID % 10 = 0");
  const Chain changed = follow(client, server, run, "结束");
  const FileMarks afterChanged = marksOf(paths);
  change("UPDATE QW_Template SET TemplateContent = TemplateContent || '<!-- 改过的模板 -->' WHERE TemplateID = " +
         std::to_string(m.templateId));
  const Chain templated = follow(client, server, run, "结束");
  const FileMarks afterTemplate = marksOf(paths);

  std::printf("\n%s run: %ld pages in %.2f s, %.0f pages/s, server CPU %.3f ms/page, ended: %s\n", m.name, first.pages,
              first.wall, first.pages / first.wall, 1000 * first.cpu / std::max(1L, first.pages), first.ended ? "yes" : "NO");
  const std::string name = m.name;
  printStep(("  " + name + " republish unchanged").c_str(), unchanged);
  printStep(("  " + name + " republish 10% changed").c_str(), changed);
  printStep(("  " + name + " republish template changed").c_str(), templated);
  std::printf("%s republish unchanged / first run: %.2f\n", m.name, unchanged.wall / first.wall);
  std::printf("%s republish 10%% changed / first run: %.2f\n", m.name, changed.wall / first.wall);
  std::printf("%s republish template changed / first run: %.2f\n", m.name, templated.wall / first.wall);
  std::printf("%s republish unchanged: pages built / pages changed: %llu / %ld\n", m.name, unchanged.built,
              replaced(written, afterUnchanged));
  std::printf("%s republish 10%% changed: pages built / pages changed: %llu / %ld\n", m.name, changed.built,
              replaced(afterUnchanged, afterChanged));
  std::printf("%s republish template changed: pages built / pages changed: %llu / %ld\n", m.name, templated.built,
              replaced(afterChanged, afterTemplate));
  std::fflush(stdout);
  return first.ended && unchanged.ended && changed.ended && templated.ended;
}

struct SiteRun {
  Chain articles;
  bool ok = false;
};

// One installation: seed, the static floor, the article and folder runs.
SiteRun runSite(const char* engine) {
  SiteRun out;
  qw::test::ServerProcess server;
  if (!server.start()) {
    std::cerr << server.log() << "\n";
    return out;
  }
  std::printf("\n== %s: server pid %d; seeding %d articles in %d folders...\n", engine, static_cast<int>(server.pid()), kArticles,
              kFolders);
  std::fflush(stdout);
  seed(server);

  KeepAliveClient client(server.port());
  ::sync();
  const double fc0 = cpuSeconds(server.pid());
  const auto f0 = Clock::now();
  for (int i = 0; i < kFloorRequests; ++i)
    if (client.request("/floor.html") != 200) {
      std::cerr << "the static file did not answer\n";
      return out;
    }
  const double floor = seconds(Clock::now() - f0);
  const double floorCpu = cpuSeconds(server.pid()) - fc0;

  client.fromPage("/admin/Main.asp");  // as the console's pages post their forms
  if (client.post("/admin/login.asp", "UserName=" + server.adminUser() + "&PassWord=" + server.adminPassword()) != 302) {
    std::cerr << "the login failed\n";
    return out;
  }
  const std::string articleRun = "RefreshHtmlSave.asp?Types=Content&RefreshFlag=All&ChannelID=1";
  const Chain articles = follow(client, server, articleRun, "生成文章结束");
  // The same run over the pages it wrote: nothing changed, then a tenth of
  // the articles edited in the database (their bodies only, so no other
  // page shows the change).
  const FileMarks written = articleMarks(server);
  const Chain unchanged = follow(client, server, articleRun, "生成文章结束");
  const FileMarks afterUnchanged = articleMarks(server);
  {
    auto db = server.openSiteDb();
    db->execute("UPDATE QW_Article SET ArticleContent = ArticleContent || ? WHERE ID % 10 = 0",
                {Variant("<p>改过的正文。</p>")});
    db->close();
    qw::db::Pool::instance().drain(server.siteConnStr());
  }
  const Chain changed = follow(client, server, articleRun, "生成文章结束");
  const FileMarks afterChanged = articleMarks(server);
  // The content template edited: every page changes.
  {
    auto db = server.openSiteDb();
    db->execute("UPDATE QW_Template SET TemplateContent = TemplateContent || ? WHERE TemplateID = 300",
                {Variant("<!-- 改过的模板 -->\r\n")});
    db->close();
    qw::db::Pool::instance().drain(server.siteConnStr());
  }
  const Chain templated = follow(client, server, articleRun, "生成文章结束");
  const FileMarks afterTemplate = articleMarks(server);
  const Chain folders =
      follow(client, server, "RefreshHtmlSave.asp?Types=Folder&RefreshFlag=All&ChannelID=1", "生成文章栏目结束");

  // Article saves with 立即发布 in the full site: the row, then its page.
  constexpr int kSaves = 50;
  const std::string saveBody = qw::text::urlEncode(articleBody());
  const double sc0 = cpuSeconds(server.pid());
  const auto s0 = Clock::now();
  int saved = 0;
  for (int i = 0; i < kSaves; ++i)
    if (client.post("/admin/Article/Article_Add_Save.asp?ArticleFsoType=1",
                    "Action=Add&Tid=F100&TemplateID=300&Verific=1&MakeHtml=1&Fnametype=.html&Title=" +
                        qw::text::urlEncode("新文章 " + std::to_string(i)) + "&Content=" + saveBody) == 200)
      ++saved;
  const double saveWall = seconds(Clock::now() - s0), saveCpu = cpuSeconds(server.pid()) - sc0;
  const std::string published =
      server.siteScalar("SELECT COUNT(*) FROM QW_Article WHERE Title LIKE '新文章%' AND RefreshTF = 1");

  // The same article bytes written raw in one thread.
  std::vector<std::pair<std::filesystem::path, std::string>> files;
  for (int i = 0; i < kArticles; ++i) {
    auto path = server.siteDir() / "Article" / ("f" + std::to_string(i % kFolders)) / (std::to_string(i) + ".html");
    std::ifstream in(path, std::ios::binary);
    files.emplace_back(path, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    if (files.back().second.empty()) {
      std::cerr << "missing " << path << "\n";
      return out;
    }
  }
  size_t bytes = 0;
  ::sync();
  const auto w0 = Clock::now();
  for (const auto& [path, text] : files) {
    qw::fs::AtomicFile file(path.string());
    file.write(text);
    file.commit();
    bytes += text.size();
  }
  ::sync();
  const double raw = seconds(Clock::now() - w0);

  std::printf("\narticle run: %ld pages in %.2f s, %.0f pages/s, server CPU %.3f ms/page, ended: %s\n", articles.pages,
              articles.wall, articles.pages / articles.wall, 1000 * articles.cpu / articles.pages,
              articles.ended ? "yes" : "NO");
  printStep("republish unchanged", unchanged);
  printStep("republish 10% changed", changed);
  printStep("republish template changed", templated);
  std::printf("republish unchanged / first run: %.2f\n", unchanged.wall / articles.wall);
  std::printf("republish 10%% changed / first run: %.2f\n", changed.wall / articles.wall);
  std::printf("republish template changed / first run: %.2f\n", templated.wall / articles.wall);
  std::printf("republish unchanged: pages built / pages changed: %llu / %ld\n", unchanged.built,
              replaced(written, afterUnchanged));
  std::printf("republish 10%% changed: pages built / pages changed: %llu / %ld\n", changed.built,
              replaced(afterUnchanged, afterChanged));
  std::printf("republish template changed: pages built / pages changed: %llu / %ld\n", templated.built,
              replaced(afterChanged, afterTemplate));
  std::printf("server peak RSS: %ld KiB after 1,000 pages, %ld KiB after %ld pages\n", articles.hwmAt1000,
              articles.hwmAtEnd, articles.pages);
  std::printf("folder run: %ld folders in %.2f s, server CPU %.3f ms/folder, ended: %s\n", folders.pages, folders.wall,
              1000 * folders.cpu / std::max(1L, folders.pages), folders.ended ? "yes" : "NO");
  std::printf("raw write of the same %d files (%.1f MB) in one thread: %.3f s; chain / raw = %.2f\n", kArticles,
              bytes / 1e6, raw, articles.wall / raw);
  std::printf("static floor: %d GETs of a small file on one connection: %.3f s, server CPU %.3f ms/GET\n",
              kFloorRequests, floor, 1000 * floorCpu / kFloorRequests);
  std::printf("article save with 立即发布 (%d saves, %s published): %.2f ms wall, server CPU %.3f ms per save\n",
              saved, published.c_str(), 1000 * saveWall / kSaves, 1000 * saveCpu / kSaves);
  const double steps = std::max(1L, articles.pages);
  std::printf("statements per step: %.1f\n", articles.statements / steps);
  std::printf("server CPU per step: %.3f ms\n", 1000 * articles.cpu / steps);
  std::printf("wall per step: %.3f ms\n", 1000 * articles.wall / steps);
  std::printf("chain/floor: %.2f\n", (articles.wall / steps) / (floor / kFloorRequests));
  std::fflush(stdout);

  // Picture groups and download items, a fifth as many as the articles.
  const int items = std::max(1, kArticles / 5);
  const MediaSite pictures{"picture", "2", "QW_Photo", "PicID", "PictureContent", "Picture", 310,
                           "<html><head><title>{$GetPictureTitle} - {$GetSiteTitle}</title></head><body>{LB_导航}\r\n"
                           "<div class=\"path\">{$GetLocation(false,>>,0,,0,)}</div>\r\n<h1>{$GetPictureTitle}</h1>"
                           "{$GetPictureByPlayer}<div>{$GetPictureIntro}</div><p>上一组：{$GetPrevPicture}</p>"
                           "<p>下一组：{$GetNextPicture}</p></body></html>\r\n",
                           ", PicUrls", ", 'a|/UpFiles/a.jpg|||b|/UpFiles/b.jpg'"};
  const MediaSite downloads{"download", "3", "QW_DownLoad", "DownID", "DownContent", "DownLoad", 320,
                            "<html><head><title>{$GetDownTitle} - {$GetSiteTitle}</title></head><body>{LB_导航}\r\n"
                            "<div class=\"path\">{$GetLocation(false,>>,0,,0,)}</div>\r\n<h1>{$GetDownTitle}</h1>"
                            "{$GetDownAddress}<div>{$GetDownIntro}</div><p>上一个：{$GetPrevDown}</p>"
                            "<p>下一个：{$GetNextDown}</p></body></html>\r\n",
                            ", FlagUrl, DownUrls", ", 0, 'a|/UpFiles/a.zip'"};
  const bool media = mediaRuns(client, server, pictures, items) && mediaRuns(client, server, downloads, items);

  out.articles = articles;
  out.ok = articles.ended && unchanged.ended && changed.ended && templated.ended && folders.ended && media;
  return out;
}

}  // namespace

int main() {
  spdlog::set_level(spdlog::level::warn);
  if (const char* n = std::getenv("QWCMS_BENCH_ARTICLES"); n && std::atoi(n) > 0) kArticles = std::atoi(n);
  kFloorRequests = kArticles;
  const SiteRun sqlite = runSite("SQLite");
  bool ok = sqlite.ok;
  if (const char* pg = std::getenv("QWCMS_TEST_PG"); pg && *pg) {
    ::setenv("QWCMS_E2E_PG", pg, 1);
    const SiteRun pgRun = runSite("PostgreSQL");
    ok = pgRun.ok && ok;
    ::unsetenv("QWCMS_E2E_PG");
    if (pgRun.ok && sqlite.ok)
      std::printf("\nPostgreSQL / SQLite first run: %.2f\n", pgRun.articles.wall / sqlite.articles.wall);
  } else {
    std::printf("\nPostgreSQL: skipped (QWCMS_TEST_PG names no server)\n");
  }
  hugoPeer(sqlite.articles.wall);
  return ok ? 0 : 1;
}
