// The console's login page as a browser posts it, on a fresh SQLite site
// database through the page harness: a successful login (the Session
// filled, the row and the log written) and a refused one (a wrong
// password), each in a new session. The account starts with the legacy
// digest, as rows made by older versions do; the first successful round
// replaces it with the slow hash, which every later round checks. The
// password check is the bulk of the cost; the page's own work (queries, log
// row) is what remains.
#include <benchmark/benchmark.h>

#include <memory>

#include "host/crypto/PasswordHash.h"
#include "tests/support/SiteFixture.h"
#include "website/console/Login.h"

namespace {

using qw::Variant;

struct LoginSite {
  qw::test::SiteFixture fixture;

  explicit LoginSite(const char* password) {
    auto page = fixture.page();
    Variant common(fixture.commonObject(page));
    Variant cleaned = qw::call(common, "ReplaceBadChar", password);
    fixture.exec("UPDATE QW_Admin SET PassWord = ? WHERE SuperTF = 1", {qw::call(common, "MD5", cleaned, 16)});
  }

  int post(const char* password) {
    fixture.harness().newSession();
    qw::test::PageRequest req{.method = "POST", .path = "/admin/login.asp"};
    req.form = {{"UserName", "admin"}, {"PassWord", password}};
    return fixture.harness().run(std::make_shared<qw::site::Login>(), req).status;
  }
};

void BM_LoginSucceeds(benchmark::State& state) {
  LoginSite site("Bench-Pass-1");
  for (auto _ : state)
    if (site.post("Bench-Pass-1") != 302) state.SkipWithError("the login was refused");
}
BENCHMARK(BM_LoginSucceeds)->Unit(benchmark::kMillisecond);

void BM_LoginWrongPassword(benchmark::State& state) {
  LoginSite site("Bench-Pass-1");
  for (auto _ : state) {
    // Failures close the address after five; the log is emptied so that
    // every round is the same attempt.
    site.fixture.exec("DELETE FROM QW_Log");
    if (site.post("Bench-Pass-2") != 200) state.SkipWithError("the login was not refused");
  }
}
BENCHMARK(BM_LoginWrongPassword)->Unit(benchmark::kMillisecond);

// The slow hash alone, for the share of the page's cost it takes.
void BM_PasswordHashAlone(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(qw::crypto::PasswordHash::hash("Bench-Pass-1"));
}
BENCHMARK(BM_PasswordHashAlone)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
