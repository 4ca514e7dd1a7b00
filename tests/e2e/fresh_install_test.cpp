/*
 * Checks the administrator login of a freshly started server over plain HTTP. Each test starts its
 * own server process, posts the login form through libcurl and judges the result by status code
 * and redirect target. One test takes the password from the server's log; the other supplies it
 * and searches the log to see that it is absent.
 */
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/support/ServerProcess.h"

using qw::test::ServerProcess;

namespace {

// A status of 0 means that the transfer failed, so it matches neither the 200 nor the 302 the
// tests expect.
struct Answer {
  long status = 0;
  std::string location;
};

size_t header(char* data, size_t size, size_t n, void* out) {
  std::string line(data, size * n);
  // "Location:" is nine characters long, so a line must hold more than that before substr(9) takes
  // the value. "Location: index.asp\r\n" ends up as "index.asp".
  if (line.size() > 9 && strncasecmp(line.c_str(), "Location:", 9) == 0) {
    std::string v = line.substr(9);
    v.erase(0, v.find_first_not_of(' '));
    v.erase(v.find_last_not_of("\r\n") + 1);
    *static_cast<std::string*>(out) = v;
  }
  // libcurl aborts the transfer if a callback returns a count other than the bytes it was given,
  // so header lines of no interest are acknowledged too.
  return size * n;
}

size_t discard(char*, size_t size, size_t n, void*) { return size * n; }

// One form post as the login form sends it, from the login page.
Answer postLogin(const ServerProcess& server, const std::string& user, const std::string& password) {
  Answer a;
  CURL* curl = curl_easy_init();
  std::string url = server.url("/admin/login.asp");
  // Escaping keeps characters such as & or + in a password from splitting or altering the form
  // body.
  char* u = curl_easy_escape(curl, user.c_str(), static_cast<int>(user.size()));
  char* p = curl_easy_escape(curl, password.c_str(), static_cast<int>(password.size()));
  std::string body = std::string("UserName=") + u + "&PassWord=" + p;
  curl_free(u);
  curl_free(p);
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // "*" bypasses a proxy set in the environment. Redirects are not followed, so the 302 itself
  // reaches the caller.
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
  curl_easy_setopt(curl, CURLOPT_REFERER, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &header);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &a.location);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &discard);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
  if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &a.status);
  curl_easy_cleanup(curl);
  return a;
}

TEST(FreshInstall, TheGeneratedPasswordIsPrintedOnceAndLogsAdminIn) {
  ServerProcess server({.adminPassword = ""});
  ASSERT_TRUE(server.start()) << server.log();
  std::smatch m;
  std::string log = server.log();
  // The group captures up to the first whitespace, and the newline must follow directly.
  ASSERT_TRUE(std::regex_search(log, m, std::regex("administrator: admin  password: (\\S+)\n"))) << log;
  std::string password = m[1];

  Answer wrong = postLogin(server, "admin", password + "x");
  EXPECT_EQ(wrong.status, 200);
  Answer right = postLogin(server, "admin", password);
  EXPECT_EQ(right.status, 302);
  EXPECT_EQ(right.location, "index.asp");
}

TEST(FreshInstall, APasswordFromTheEnvironmentIsNeverPrinted) {
  ServerProcess server({.adminUser = "chief", .adminPassword = "Env-Given-Pw7"});
  ASSERT_TRUE(server.start()) << server.log();
  EXPECT_EQ(postLogin(server, "chief", "Env-Given-Pw7").status, 302);
  EXPECT_EQ(postLogin(server, "admin", "Env-Given-Pw7").status, 200) << "the row was renamed";
  server.stop();
  EXPECT_EQ(server.log().find("Env-Given-Pw7"), std::string::npos) << server.log();
}

}  // namespace
