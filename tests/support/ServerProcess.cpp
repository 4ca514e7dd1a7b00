#include "tests/support/ServerProcess.h"

#include <curl/curl.h>

#include <chrono>
#include <regex>
#include <thread>

namespace qw::test {

namespace {

// Start-up of a fresh installation takes well under a second; this bound
// only keeps a broken server from hanging the test program.
constexpr auto kStartBound = std::chrono::seconds(30);

}  // namespace

ServerProcess::ServerProcess() : ServerProcess(Options{}) {}

ServerProcess::ServerProcess(Options options)
    : options_(std::move(options)),
      home_(temp_ / "install"),
      binary_(buildDir() / "bin" / "qwcms"), logFile_(temp_ / "qwcms.log") {}

ServerProcess::~ServerProcess() { stop(); }

bool ServerProcess::step(const std::string& command, std::initializer_list<std::string> extra) {
  std::vector<std::string> argv{binary_.string(), command, "--home", home_.string()};
  argv.insert(argv.end(), extra);
  EnvChanges env{{"QWCMS_SOURCE_DIR", sourceDir().string()},
                 {"QWCMS_ADMIN_USER", options_.adminUser},
                 {"QWCMS_ADMIN_PASSWORD", options_.adminPassword},
                 // SQLite in the installation folder, whatever the caller's shell says.
                 {"QWCMS_CONNSTR", ""},
                 {"QWCMS_COLLCETCONNSTR", ""}};
  env.insert(env.end(), options_.env.begin(), options_.env.end());
  std::string error;
  if (command == "serve") {
    if (serve_.start(argv, env, logFile_, error)) return true;
  } else {
    int status = ChildProcess::run(argv, env, logFile_, error);
    if (status == 0) return true;
    if (error.empty()) error = "exit status " + std::to_string(status);
  }
  failure_ = "qwcms " + command + " failed: " + error;
  return false;
}

bool ServerProcess::start() {
  failure_.clear();
  if (!std::filesystem::exists(binary_)) {
    failure_ = binary_.string() + " is not built";
    return false;
  }
  return step("init", {}) && step("register", {"--modules", (buildDir() / "lib").string()}) &&
         step("serve", {"--host", "127.0.0.1", "--port", "0"}) && waitUntilServing();
}

bool ServerProcess::waitUntilServing() {
  // The server prints its address once it listens; then it must answer.
  static const std::regex kServing("serving .* on http://127\\.0\\.0\\.1:([0-9]+)/");
  auto deadline = std::chrono::steady_clock::now() + kStartBound;
  while (std::chrono::steady_clock::now() < deadline) {
    if (!serve_.running()) {
      failure_ = "qwcms serve ended early";
      return false;
    }
    std::smatch m;
    std::string text = ChildProcess::readFile(logFile_);
    if (std::regex_search(text, m, kServing)) {
      port_ = static_cast<uint16_t>(std::stoi(m[1]));
      if (answers()) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  failure_ = "qwcms serve did not answer";
  return false;
}

bool ServerProcess::answers() const {
  CURL* curl = curl_easy_init();
  if (!curl) return false;
  std::string u = url("/");
  curl_easy_setopt(curl, CURLOPT_URL, u.c_str());
  curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 5L);
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  bool ok = curl_easy_perform(curl) == CURLE_OK;
  curl_easy_cleanup(curl);
  return ok;
}

void ServerProcess::stop() { serve_.stop(); }

std::string ServerProcess::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::string ServerProcess::siteConnStr() const { return "Provider=SQLite;Data Source=" + siteDb().string(); }

std::string ServerProcess::log() const {
  std::string text = ChildProcess::readFile(logFile_);
  return failure_.empty() ? text : failure_ + "\n" + text;
}

}  // namespace qw::test
