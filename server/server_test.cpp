/*
 * Checks the settings loader in-process and the qwcms program from outside, as a child process or
 * a shell command. The settings tests write a qwcms.conf into a temporary home, load it and
 * compare the fields or the error text. The serve tests start a real server on a port the system
 * picks, learn that port from its output or from the test support, talk HTTP to it and end it with
 * SIGTERM. The register tests run the command and read back the registry and page map it wrote.
 * Environment variables are shared by the whole process, so tests that set one unset it again
 * after loading.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "host/http/PageMap.h"
#include "host/text/Escape.h"
#include "server/Settings.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/RawHttpConnection.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestSupport.h"

using qw::server::Settings;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

// Makes the parent folders first and replaces a file that is already there. The stream is a
// temporary, so the text is flushed and the file closed when the statement ends, before a loader
// or child process opens it.
void write(const fs::path& p, const std::string& s) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << s;
}

// 64 hex digits for a 32-byte key. The second half repeats the first with capital letters, so
// decoding has to accept both cases.
const std::string kKeyHex = "00112233445566778899aabbccddeeff00112233445566778899AABBCCDDEEFF";

// One file covers the parsing rules together: comment lines and trailing comments, a key in
// another letter case (SITEDIR), values that contain `=` themselves (the connection strings),
// relative and absolute paths, and defaults for keys left out.
TEST(SettingsTest, FileEnvironmentAndPaths) {
  qw::test::TempDir home;
  write(home / "qwcms.conf",
        "# comment\n"
        "listen = 0.0.0.0:9090\n"
        "SITEDIR = www   # trailing comment\n"
        "ConnStr = Provider=SQLite;Data Source=data/site.db\n"
        "CollcetConnStr = Provider=SQLite;Data Source=/abs/collect.db\n"
        "SessionTimeout = 45\n"
        "SessionLifetime = 60\n"
        "TrustedProxies = 10.0.0.1, 10.0.0.2  ::1\n"
        "HeaderDeadline = 10\n");
  // Neither key is in the file, so the values 1000 and 1 checked below can only come from the
  // environment.
  setenv("QWCMS_MAXUPLOADBYTES", "1000", 1);
  setenv("QWCMS_DATABASETYPE", "1", 1);
  Settings s;
  std::string error;
  ASSERT_TRUE(Settings::load(home.path(), "/opt/q/bin", s, error)) << error;
  unsetenv("QWCMS_MAXUPLOADBYTES");
  unsetenv("QWCMS_DATABASETYPE");
  EXPECT_EQ(s.listenHost, "0.0.0.0");
  EXPECT_EQ(s.listenPort, 9090);
  EXPECT_EQ(s.siteDir, home.path() / "www");
  EXPECT_EQ(s.dataDir, home.path() / "data");
  EXPECT_EQ(s.registryFile, home.path() / "registry");
  // Not given in the file, so it is derived from the program folder: /opt/q/bin leads to its
  // sibling /opt/q/lib.
  EXPECT_EQ(s.moduleDir, fs::path("/opt/q/lib"));
  // A relative Data Source is resolved against the home folder, so the database does not depend on
  // the folder serve is started from. The absolute path of the next check stays as written.
  EXPECT_EQ(s.connStr, "Provider=SQLite;Data Source=" + (home.path() / "data/site.db").string());
  EXPECT_EQ(s.collectConnStr, "Provider=SQLite;Data Source=/abs/collect.db");
  EXPECT_EQ(s.sessionTimeout, 45);
  EXPECT_EQ(s.sessionLifetime, 60);
  EXPECT_EQ(s.maxSessions, 100000u);  // default
  EXPECT_EQ(s.maxUploadBytes, 1000u);
  EXPECT_EQ(s.dataBaseType, 1);
  EXPECT_EQ(s.maxFormBytes, 4u << 20);  // default
  // The list in the file mixes a comma and plain spaces between addresses; both must separate, and
  // an IPv6 address must survive the split.
  EXPECT_TRUE(s.trustedProxies.contains("10.0.0.2"));
  EXPECT_TRUE(s.trustedProxies.contains("::1"));
  EXPECT_FALSE(s.trustedProxies.contains("10.0.0.3"));
  EXPECT_EQ(s.headerDeadline, 10);
  EXPECT_EQ(s.bodyDeadline, 300);              // default
  EXPECT_EQ(s.readIdleDeadline, 60);           // default
  EXPECT_EQ(s.sendIdleDeadline, 60);           // default
  EXPECT_EQ(s.maxConnectionsPerAddress, 32u);  // default
}

// Every key of the settings table, given only through its environment
// variable, over a file that says otherwise: the variable wins, and a key
// added to the table without a row here fails the test.
TEST(SettingsTest, EveryKeyCanBeSetThroughTheEnvironment) {
  // Two hex digits make a byte, so 64 times `b` must load as 32 bytes of 0xbb, which the SecretKey
  // row checks.
  const std::string key(64, 'b');
  struct Case {
    const char* key;
    std::string value;
    std::function<bool(const Settings&, const fs::path& home)> took;
  };
  // The rows stand in the order of Settings::keys(), since the two lists are compared element by
  // element below. Each value differs from what the file gives the same key, so a variable that
  // was ignored makes `took` return false.
  const std::vector<Case> cases = {
      {"Listen", "10.1.2.3:7070", [](auto& s, auto&) { return s.listenHost == "10.1.2.3" && s.listenPort == 7070; }},
      {"SiteDir", "www2", [](auto& s, auto& h) { return s.siteDir == h / "www2"; }},
      {"DataDir", "/var/d", [](auto& s, auto&) { return s.dataDir == "/var/d"; }},
      {"Registry", "reg2", [](auto& s, auto& h) { return s.registryFile == h / "reg2"; }},
      {"ModuleDir", "mods", [](auto& s, auto& h) { return s.moduleDir == h / "mods"; }},
      {"ConnStr", "Provider=SQLite;Data Source=e/site.db",
       [](auto& s, auto& h) { return s.connStr == "Provider=SQLite;Data Source=" + (h / "e/site.db").string(); }},
      {"CollcetConnStr", "Provider=SQLite;Data Source=/e/c.db",
       [](auto& s, auto&) { return s.collectConnStr == "Provider=SQLite;Data Source=/e/c.db"; }},
      {"DataBaseType", "1", [](auto& s, auto&) { return s.dataBaseType == 1; }},
      {"SessionTimeout", "41", [](auto& s, auto&) { return s.sessionTimeout == 41; }},
      {"SessionLifetime", "42", [](auto& s, auto&) { return s.sessionLifetime == 42; }},
      {"MaxSessions", "43", [](auto& s, auto&) { return s.maxSessions == 43u; }},
      {"MaxUploadBytes", "44", [](auto& s, auto&) { return s.maxUploadBytes == 44u; }},
      {"MaxFormBytes", "45", [](auto& s, auto&) { return s.maxFormBytes == 45u; }},
      {"MaxConnections", "46", [](auto& s, auto&) { return s.maxConnections == 46u; }},
      {"MaxConnectionsPerAddress", "0", [](auto& s, auto&) { return s.maxConnectionsPerAddress == 0u; }},
      {"HeaderDeadline", "47", [](auto& s, auto&) { return s.headerDeadline == 47; }},
      {"BodyDeadline", "48", [](auto& s, auto&) { return s.bodyDeadline == 48; }},
      {"ReadIdleDeadline", "52", [](auto& s, auto&) { return s.readIdleDeadline == 52; }},
      {"SendIdleDeadline", "53", [](auto& s, auto&) { return s.sendIdleDeadline == 53; }},
      {"TrustedProxies", "10.9.9.9",
       [](auto& s, auto&) { return s.trustedProxies.contains("10.9.9.9") && !s.trustedProxies.contains("10.0.0.1"); }},
      {"InstallDir", "/sub", [](auto& s, auto&) { return s.installDir == "/sub/"; }},
      {"ConsoleNewsUrl", "http://news.example/", [](auto& s, auto&) { return s.consoleNewsUrl == "http://news.example/"; }},
      {"HttpConnectTimeout", "49", [](auto& s, auto&) { return s.httpConnectTimeout == 49; }},
      {"HttpTotalTimeout", "50", [](auto& s, auto&) { return s.httpTotalTimeout == 50; }},
      {"HttpMaxBody", "51", [](auto& s, auto&) { return s.httpMaxBody == 51u; }},
      {"HttpUserAgent", "Agent/2", [](auto& s, auto&) { return s.httpUserAgent == "Agent/2"; }},
      {"SecretKey", key, [](auto& s, auto&) { return s.secretKey == std::string(32, '\xbb'); }},
  };
  std::vector<std::string_view> tested;
  for (const Case& c : cases) tested.emplace_back(c.key);
  // Compares order as well as content: a new key needs its row at the same place as in the
  // settings table.
  EXPECT_EQ(tested, Settings::keys()) << "a settings key without a case here";

  qw::test::TempDir home;
  // The file gives every key another value, which the environment overrides.
  write(home / "qwcms.conf",
        "Listen = 127.0.0.1:1\nSiteDir = www\nDataDir = d\nRegistry = r\nModuleDir = m\n"
        "ConnStr = Provider=SQLite;Data Source=f.db\nCollcetConnStr = Provider=SQLite;Data Source=g.db\n"
        "DataBaseType = 0\nSessionTimeout = 9\nSessionLifetime = 9\nMaxSessions = 9\nMaxUploadBytes = 9\n"
        "MaxFormBytes = 9\nMaxConnections = 9\nMaxConnectionsPerAddress = 9\nHeaderDeadline = 9\n"
        "BodyDeadline = 9\nReadIdleDeadline = 9\nSendIdleDeadline = 9\nTrustedProxies = 10.0.0.1\nInstallDir = /file/\nConsoleNewsUrl = x\nHttpConnectTimeout = 9\n"
        "HttpTotalTimeout = 9\nHttpMaxBody = 9\nHttpUserAgent = file\nSecretKey = " + kKeyHex + "\n");
  // One variable at a time over the same file, so a failure points to a single key, which the
  // trace names.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const std::string var = Settings::environmentName(c.key);
    setenv(var.c_str(), c.value.c_str(), 1);
    Settings s;
    std::string error;
    const bool loaded = Settings::load(home.path(), "/bin", s, error);
    // Unset before the assertion, because ASSERT_TRUE leaves the test on failure and the variable
    // would otherwise reach the tests that run after it.
    unsetenv(var.c_str());
    ASSERT_TRUE(loaded) << error;
    EXPECT_TRUE(c.took(s, home.path())) << var << "=" << c.value;
  }
}

// Each pass loads a file with a single bad line, so one error cannot hide that another is
// accepted. 4294967297 is 2^32 + 1: cut down to 32 bits it would become a harmless-looking 1, so
// the range has to be checked before narrowing.
TEST(SettingsTest, BadValuesAreErrors) {
  for (const char* bad : {"Listen = nowhere\n", "SessionTimeout = soon\n", "MaxFormBytes = -1\n",
                          "no equals sign\n", "Listen = h:99999\n", "SessionLifetime = 0\n", "MaxSessions = 0\n",
                          "TrustedProxies = 10.0.0.1, proxy.lan\n",
                          "HeaderDeadline = 0\n", "ReadIdleDeadline = 0\n", "SendIdleDeadline = -1\n",
                          "SessionTimeout = 4294967297\n"}) {
    qw::test::TempDir home;
    write(home / "qwcms.conf", bad);
    Settings s;
    std::string error;
    EXPECT_FALSE(Settings::load(home.path(), "/bin", s, error)) << bad;
    EXPECT_FALSE(error.empty());
  }
}

// The installation folder: one leading and one trailing "/", "/" when
// absent or empty; a path that could leave the site or holds characters no
// folder name should is refused at start-up with a message naming it.
TEST(SettingsTest, InstallDirIsNormalisedOrRefused) {
  // A null value leaves the key out of the file, while an empty string writes `InstallDir = ` with
  // nothing after it; both must give "/". A row with a null folder expects a refusal.
  struct Case {
    const char* value;  // nullptr: not in the file
    const char* folder; // nullptr: refused
  } cases[] = {{nullptr, "/"},       {"", "/"},           {"/", "/"},        {"sub", "/sub/"},
               {"/sub", "/sub/"},    {"sub/", "/sub/"},   {"//a//b//", "/a/b/"}, {"/my-site_2.0/", "/my-site_2.0/"},
               {"/../etc/", nullptr}, {"/a/./b/", nullptr}, {"..", nullptr},   {"/a b/", nullptr},
               {"/a\\b/", nullptr},  {"/站点/", nullptr},   {"/a?b/", nullptr}, {"/a%2e%2e/", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(absent)");
    qw::test::TempDir home;
    // The s suffixes make both branches std::string, which the conditional needs for a common
    // type.
    write(home / "qwcms.conf", c.value ? "InstallDir = "s + c.value + "\n" : "# none\n"s);
    Settings s;
    std::string error;
    const bool loaded = Settings::load(home.path(), "/bin", s, error);
    if (c.folder) {
      ASSERT_TRUE(loaded) << error;
      EXPECT_EQ(s.installDir, c.folder);
    } else {
      EXPECT_FALSE(loaded);
      EXPECT_NE(error.find("InstallDir"), std::string::npos) << error;
      // The value is not null here: the one row without a value expects a folder and takes the
      // branch above.
      EXPECT_NE(error.find(c.value), std::string::npos) << error;
    }
  }
}

// Reads the file byte for byte. A file that cannot be opened gives an empty string, not an error,
// so a caller has to compare the content to notice it.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(SettingsTest, SecretKeyFromTheFileOrTheEnvironment) {
  qw::test::TempDir home;
  write(home / "qwcms.conf", "SecretKey = " + kKeyHex + "\n");
  Settings s;
  std::string error;
  ASSERT_TRUE(Settings::load(home.path(), "/bin", s, error)) << error;
  ASSERT_EQ(s.secretKey.size(), 32u);
  // The s suffix keeps the leading zero byte; as a plain C string the literal would end there and
  // compare as empty.
  EXPECT_EQ(s.secretKey.substr(0, 2), "\x00\x11"s);
  EXPECT_EQ(s.secretKey.back(), '\xff');

  setenv("QWCMS_SECRETKEY", std::string(64, 'a').c_str(), 1);
  // Loads into the same object a second time while the file still holds the first key, so the
  // result shows both that the variable wins and that the old key is replaced.
  ASSERT_TRUE(Settings::load(home.path(), "/bin", s, error)) << error;
  unsetenv("QWCMS_SECRETKEY");
  EXPECT_EQ(s.secretKey, std::string(32, '\xaa'));
}

TEST(SettingsTest, ABadSecretKeyIsAnErrorThatDoesNotShowIt) {
  // In turn: 62 digits (a byte short), 66 digits (a byte long), and the right length of 64 with
  // two characters that are not hex.
  for (const std::string& bad : {kKeyHex.substr(2), kKeyHex + "00", "zz" + kKeyHex.substr(2)}) {
    qw::test::TempDir home;
    write(home / "qwcms.conf", "SecretKey = " + bad + "\n");
    Settings s;
    std::string error;
    EXPECT_FALSE(Settings::load(home.path(), "/bin", s, error)) << bad;
    EXPECT_NE(error.find("SecretKey"), std::string::npos);
    // Looks for 20 characters from the middle of the value, so an error that quotes only part of
    // the key is caught too. The offset of 4 skips the `zz` of the third value.
    EXPECT_EQ(error.find(bad.substr(4, 20)), std::string::npos) << error;
  }
}

TEST(SettingsTest, AnInstallationWithoutASecretKeyGetsOneKeptInItsFile) {
  // Three starting points: no file at all, a file whose last line is ended, and one whose last
  // line lacks its newline. The last needs a line break before the key is added.
  for (const char* before : {"", "Listen = 127.0.0.1:0\n", "Listen = 127.0.0.1:0"}) {
    SCOPED_TRACE(before);
    qw::test::TempDir home;
    if (*before) {
      write(home / "qwcms.conf", before);
      fs::permissions(home / "qwcms.conf", fs::perms::owner_read | fs::perms::owner_write);
    }
    Settings s;
    std::string error;
    ASSERT_TRUE(Settings::load(home.path(), "/bin", s, error)) << error;
    // Loading alone leaves the key empty; making one and writing it to the file is addSecretKey's
    // work.
    ASSERT_TRUE(s.secretKey.empty());
    ASSERT_TRUE(s.addSecretKey(error)) << error;
    ASSERT_EQ(s.secretKey.size(), 32u);
    std::string conf = slurp(home / "qwcms.conf");
    // What the file held must still stand unchanged at its start, with the key added behind it.
    EXPECT_TRUE(conf.starts_with(before)) << conf;
    // The file now holds a secret, so only its owner may read or write it, whether it was there
    // before or has just been made.
    EXPECT_EQ(fs::status(home / "qwcms.conf").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    // The next start reads the same key and adds nothing.
    Settings again;
    ASSERT_TRUE(Settings::load(home.path(), "/bin", again, error)) << error;
    EXPECT_EQ(again.secretKey, s.secretKey);
    EXPECT_EQ(again.listenPort, *before ? 0 : 8080);
    // With a key already loaded the call succeeds and leaves the file as it is, so sessions or
    // data tied to the key are not cut off by a restart.
    ASSERT_TRUE(again.addSecretKey(error));
    EXPECT_EQ(slurp(home / "qwcms.conf"), conf);
  }
}

std::string qwcms() { return (qw::test::buildDir() / "bin" / "qwcms").string(); }

// `qwcms serve` running on an installation; its first lines of output.
struct Serving {
  // Stays -1 until start() has forked. stop() must not be called before that, as kill() with -1
  // signals every process the user may signal.
  pid_t pid = -1;
  FILE* out = nullptr;
  int port = 0;
  std::string lines;

  // Starts serve and reads its address from the first line.
  void start(const fs::path& home) {
    // The server's standard output goes through this pipe. The ASSERT macros only return from
    // start(), not from the test, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      dup2(p[1], 1);
      close(p[0]);
      execl(qwcms().c_str(), "qwcms", "serve", "--home", home.c_str(), nullptr);
      // Reached only when execl fails. _exit ends the child at once, without running the exit
      // handlers and flushing the buffers copied from the test process.
      _exit(127);
    }
    // With the parent's write end closed, a server that exits early gives end of file, and
    // readLine() returns false instead of waiting forever.
    close(p[1]);
    out = fdopen(p[0], "r");
    ASSERT_TRUE(readLine());
    auto at = lines.find("127.0.0.1:");
    ASSERT_NE(at, std::string::npos) << lines;
    port = std::atoi(lines.c_str() + at + 10);
    ASSERT_GT(port, 0);
  }
  // Blocks until the server has written a line or closed its output. Lines are added to `lines`,
  // so later checks see everything read so far.
  bool readLine() {
    char line[512] = {};
    if (!fgets(line, sizeof line, out)) return false;
    lines += line;
    return true;
  }
  // What curl fetches from the server: the body, or with `status` the status code.
  std::string get(const std::string& path, bool status = false) const {
    // With `status`, curl throws the body away and prints the code alone, so the same reading loop
    // returns either one.
    std::string cmd = "curl -s " + std::string(status ? "-o /dev/null -w '%{http_code}' " : "") +
                      "http://127.0.0.1:" + std::to_string(port) + path;
    FILE* c = popen(cmd.c_str(), "r");
    std::string body;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, c)) > 0;) body.append(buf, n);
    pclose(c);
    return body;
  }
  // Stops it as an operator does; the exit status.
  int stop() {
    kill(pid, SIGTERM);
    int status = 0;
    // Waits for the process to be gone, so the caller may change the installation's files
    // afterwards. A server killed by a signal, not exiting by itself, counts as -1.
    waitpid(pid, &status, 0);
    if (out) fclose(out);
    out = nullptr;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Stops the server when a failed assertion leaves the test early. stop() sets `out` to null, so
  // a server already stopped is not signalled again.
  ~Serving() {
    if (out) stop();
  }
};

TEST(ServeTest, ServesTheSiteAndStopsOnSigterm) {
  qw::test::TempDir home;
  // Port 0 lets the system pick a free port, so tests running side by side do not collide; start()
  // reads the real one from the output.
  write(home / "qwcms.conf", "Listen = 127.0.0.1:0\n");
  write(home / "site" / "Hello.txt", "hello");
  write(home / "site" / "pages.map", "# empty\n");

  Serving serve;
  ASSERT_NO_FATAL_FAILURE(serve.start(home.path()));
  // The file on disk is Hello.txt: paths are matched without regard to letter case.
  EXPECT_EQ(serve.get("/hello.TXT"), "hello");
  EXPECT_EQ(serve.stop(), 0);
  // The installation had no key: the first serve gave it one.
  EXPECT_NE(slurp(home / "qwcms.conf").find("\nSecretKey = "), std::string::npos);
}

// A console POST to the server on `port` as the console's own page
// `referer` sends it: the answer.
std::optional<qw::test::RawReply> consolePost(uint16_t port, const std::string& target, const std::string& referer,
                                               const std::string& body, const std::string& cookie = "") {
  // Writes the request by hand to control its headers. The Referer is a full address on the
  // server's own origin, `Connection: close` ends the exchange after one answer, and the Cookie
  // header is left out when there is no cookie, as for the login.
  qw::test::RawHttpConnection c(port);
  const std::string origin = "http://127.0.0.1:" + std::to_string(port);
  c.send("POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\nReferer: " + origin +
         referer + "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n" + (cookie.empty() ? "" : "Cookie: " + cookie + "\r\n") +
         "Connection: close\r\n\r\n" + body);
  return c.read();
}

// A stopped server ends within its stop deadline although a page is still
// busy: an article save waits for a remote picture that never comes (and
// that the server would wait an hour for).
TEST(ServeTest, AStoppedServerEndsThoughAPageIsStillRunning) {
  // Atomic because the picture server's handler sets it while this thread polls it.
  std::atomic<bool> asked = false;
  qw::test::LoopbackHttpServer pictures;
  pictures.on("/slow.gif", [&](const qw::test::HttpRequest&) {
    asked = true;
    qw::test::HttpResponse r;
    r.neverAnswer = true;
    return r;
  });
  // Both timeouts are 3600 seconds, so the page's own fetch cannot give up during the test and
  // leave the stop deadline unproved.
  qw::test::ServerProcess server({.env = {{"QWCMS_HTTPTOTALTIMEOUT", "3600"}, {"QWCMS_HTTPCONNECTTIMEOUT", "3600"}}});
  ASSERT_TRUE(server.start()) << server.log();
  {
    auto site = server.openSiteDb();
    // The save below names this class as Tid=101, so the row has to be there first.
    site->execute("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TJ, ArticleFsoType) VALUES "
                  "('101', 1, '快讯', 'news', '0', 1, 1)");
  }
  auto login = consolePost(server.port(), "/admin/login.asp", "/admin/login.asp",
                           "UserName=" + server.adminUser() + "&PassWord=" + server.adminPassword());
  ASSERT_TRUE(login) << server.log();
  // Keeps the name=value part before the first semicolon; the attributes after it are not sent
  // back by a client.
  const std::string cookie = login->header("Set-Cookie").substr(0, login->header("Set-Cookie").find(';'));
  ASSERT_FALSE(cookie.empty()) << login->head;

  // The save does not return while the picture is missing, so it runs on its own thread. Its
  // answer is not checked, since the server is expected to end in the middle of it.
  std::thread save([&] {
    consolePost(server.port(), "/admin/Article/Article_Add_Save.asp", "/admin/Article/Article_Add.asp",
                "Action=Add&Tid=101&Title=t&BeyondSavePic=1&Content=" +
                    qw::text::urlEncode("<img src=\"" + pictures.url("/slow.gif") + "\">"),
                cookie);
  });
  // Waits up to 600 times 100 ms, a minute, for the picture to be asked for. Only then is the page
  // known to be busy when the signal is sent.
  for (int i = 0; i < 600 && !asked; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_TRUE(asked) << server.log();
  kill(server.pid(), SIGTERM);
  // Waits far longer than the deadline, so that a busy machine does not
  // fail it; the picture is still not sent, so only the deadline ends it.
  for (int i = 0; i < 1200 && server.running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(server.running()) << server.log();
  // The log line shows that the server ended by cutting the page off, not because the page
  // happened to finish.
  EXPECT_NE(server.log().find("cutting short"), std::string::npos) << server.log();
  save.join();
}

// The commands as the README lists them: init, then serve.
TEST(ServeTest, InitThenServeAnswersTheConsoleAndAnUnregisteredModuleStopsServe) {
  qw::test::TempDir dir;
  fs::path home = dir / "home";
  std::string init = "QWCMS_LISTEN=127.0.0.1:0 QWCMS_ADMIN_PASSWORD=Serve-pw1 " + qwcms() + " init --home " +
                     home.string() + " > " + (dir / "init.log").string() + " 2>&1";
  // The shell sets the variables for this one command, and its output goes to a file that is shown
  // if it fails.
  ASSERT_EQ(std::system(init.c_str()), 0) << slurp(dir / "init.log");
  // init must write the address into the file, because serve below is started without the
  // variable.
  EXPECT_NE(slurp(home / "qwcms.conf").find("\nListen = 127.0.0.1:0\n"), std::string::npos);
  {
    Serving serve;
    ASSERT_NO_FATAL_FAILURE(serve.start(home));
    // start() has read the first line, the address; the console's address comes on the second.
    ASSERT_TRUE(serve.readLine());
    EXPECT_NE(serve.lines.find("console: http://127.0.0.1:" + std::to_string(serve.port) + "/admin/login.asp"),
              std::string::npos)
        << serve.lines;
    EXPECT_EQ(serve.get("/admin/login.asp", true), "200");
    EXPECT_EQ(serve.stop(), 0);
  }

  // A registry without the website's module: serve names the command that mends it.
  std::string registry = slurp(home / "registry"), kept;
  // Copies the registry line by line without the QW_Site entries. A last line without a newline
  // ends at the file's size, and `at` then passes the end and stops the loop.
  for (size_t at = 0, nl; at < registry.size(); at = nl + 1) {
    nl = registry.find('\n', at);
    if (nl == std::string::npos) nl = registry.size();
    std::string line = registry.substr(at, nl - at);
    if (!line.starts_with("QW_Site.")) kept += line + "\n";
  }
  // Guards the rest of the test: with nothing dropped, serve would have no reason to refuse.
  ASSERT_NE(kept, registry);
  write(home / "registry", kept);
  std::string serve = qwcms() + " serve --home " + home.string() + " > " + (dir / "serve.log").string() + " 2>&1";
  // std::system waits for the command to end, so serve has to give up by itself here; nothing
  // sends it a signal.
  int status = std::system(serve.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::string said = slurp(dir / "serve.log");
  EXPECT_NE(said.find("QW_Site"), std::string::npos) << said;
  // QW_Common is still registered, so the message may name only the module that is really absent.
  EXPECT_EQ(said.find("QW_Common"), std::string::npos) << said;
  EXPECT_NE(said.find("qwcms register --home " + home.string()), std::string::npos) << said;
  // The refusal must come before the server announces an address.
  EXPECT_EQ(said.find("serving"), std::string::npos) << said;
}

TEST(RegisterTest, WritesAFreshRegistryWithoutTestModuleOrLibraries) {
  // `mods` holds nothing but two copies of the test module, one under a library's name. Neither
  // may be registered and the stale entry must go, so the registry ends up empty.
  qw::test::TempDir home, mods;
  write(home / "registry", "Stale.Entry\t/nowhere.so\n");
  fs::copy_file(qw::test::buildDir() / "lib" / "qwtestmodule.so", mods / "qwtestmodule.so");
  fs::copy_file(qw::test::buildDir() / "lib" / "qwtestmodule.so", mods / "libplain.so");  // a library, not a module
  std::string cmd = qwcms() + " register --home " + home.str() + " --modules " + mods.str() + " >/dev/null";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream in(home / "registry");
  std::string all((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(all, "");
}

TEST(RegisterTest, WritesThePageMapFromEveryModulesPageTable) {
  qw::test::TempDir home;
  write(home / "site" / "pages.map", "/Stale.asp  Gone.Page\n");
  std::string cmd = qwcms() + " register --home " + home.str() + " --modules " +
                    (qw::test::buildDir() / "lib").string() + " >/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::string map = slurp(home / "site" / "pages.map");
  for (const char* heading : {"\n# QW_Common\n", "\n# QW_Site\n"}) {
    auto at = map.find(heading);
    EXPECT_NE(at, std::string::npos) << heading;
    // Searches again behind the first hit, so a module's section may appear just once. If the
    // first search failed, at + 1 wraps round to 0 and this search finds nothing either.
    EXPECT_EQ(map.find(heading, at + 1), std::string::npos) << heading;
  }

  qw::http::PageMap pages;
  // Reads the map with the page map class itself, so the check covers what it can parse and not
  // only how the text looks.
  ASSERT_TRUE(pages.load((home / "site" / "pages.map").string()));
  EXPECT_EQ(pages.badLines(), 0u);
  EXPECT_EQ(pages.find("/stale.asp"), nullptr);  // the map is written afresh
  // The rows cover both modules and both kinds of entry: a page with a class of its own, run
  // through Execute, and a page that is a named member of a shared class, as UserFrame is of
  // QW_Common.Frame.
  struct Row {
    const char* path;
    const char* progId;
    const char* member;
  } rows[] = {
      {"/admin/index.asp", "QW_Common.Admin_Index", "Execute"},
      {"/admin/User/UserFrame.asp", "QW_Common.Frame", "UserFrame"},
      {"/admin/login.asp", "QW_Site.Login", "Execute"},
  };
  for (const auto& r : rows) {
    const qw::http::PageEntry* e = pages.find(r.path);
    // Has to be an ASSERT, since the next lines read through the pointer.
    ASSERT_NE(e, nullptr) << r.path;
    EXPECT_EQ(e->progId, r.progId);
    EXPECT_EQ(e->member, r.member);
  }

  // Registering again writes the same map.
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  // The text must match byte for byte, so a second run may neither append to the first map nor
  // change the order of its entries.
  EXPECT_EQ(slurp(home / "site" / "pages.map"), map);
}

}  // namespace
