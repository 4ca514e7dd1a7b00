// The service object Common as pages call it: late-bound through the
// Common object of a request, on a fresh SQLite site database.
// - GetConfig reads the configuration row afresh at every call (a new
//   Connection object, a pooled physical connection, one SELECT); measured
//   late-bound and natively, against a dispatch of a member that does
//   nothing (CloseConn) in the same run.
// - ReturnPowerResult reads the Session values only.
// - The session check that runs before every page of a logged-in session:
//   one SELECT of the account and its group, six Session values filled.
#include <benchmark/benchmark.h>

#include "common/services/AdminSession.h"
#include "common/services/Common.h"
#include "common/services/SiteConfig.h"
#include "tests/support/SiteFixture.h"

namespace {

using qw::Variant;
using qw::common::Common;

struct Site {
  qw::test::SiteFixture fixture;
  qw::test::SitePage page = fixture.page();
  Common& common = fixture.common(page);
};

void BM_DispatchOnly(benchmark::State& state) {
  Site s;
  for (auto _ : state) benchmark::DoNotOptimize(s.common.call("CloseConn"));
}
BENCHMARK(BM_DispatchOnly);

void BM_GetConfig_LateBound(benchmark::State& state) {
  Site s;
  for (auto _ : state) benchmark::DoNotOptimize(s.common.call("GetConfig", "WebName"));
}
BENCHMARK(BM_GetConfig_LateBound);

void BM_GetConfig_Native(benchmark::State& state) {
  Site s;
  for (auto _ : state) benchmark::DoNotOptimize(qw::common::SiteConfig::configField(s.common, "WebName"));
}
BENCHMARK(BM_GetConfig_Native);

void BM_ReturnPowerResult_ByCode(benchmark::State& state) {
  Site s;
  s.page.session("Name", "editor").session("SuperTF", 0).session("ArticlePower", 2);
  s.page.session("PowerList", "QWA10001,QWA10002,QWA10003,QWA10006,QWA10009,QWA10010,QWA10011,QWA10012,");
  for (auto _ : state) benchmark::DoNotOptimize(s.common.call("ReturnPowerResult", 1, "QWA10012"));
}
BENCHMARK(BM_ReturnPowerResult_ByCode);

void BM_ReturnPowerResult_ModuleKey(benchmark::State& state) {
  Site s;
  s.page.session("Name", "editor").session("SuperTF", 0);
  s.page.session("PowerList", "QWTemplatePower,QWTL10001,QWTL10002,QWSystemPower,QWST10001,QWST10002,");
  for (auto _ : state) benchmark::DoNotOptimize(s.common.call("ReturnPowerResult", 0, "QWST10002"));
}
BENCHMARK(BM_ReturnPowerResult_ModuleKey);

void BM_SessionCheck(benchmark::State& state) {
  Site s;
  Variant id = s.fixture.scalar("SELECT AdminID FROM QW_Admin WHERE SuperTF = 1");
  qw::common::AdminSession check(s.common);
  for (auto _ : state) benchmark::DoNotOptimize(check.open(id));
}
BENCHMARK(BM_SessionCheck);

}  // namespace

BENCHMARK_MAIN();
