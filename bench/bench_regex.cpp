// The collector's remote-picture search: every <img ... src="http://...">
// of a 1 MB page, found through the regular-expression object (Execute with
// every match and its groups materialised) against bare PCRE2 with JIT on
// the same pattern and page. The ratio of the two is the figure that
// matters: the object should stay within 1.5x of the bare library.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <benchmark/benchmark.h>
#include <pcre2.h>

#include <string>
#include <vector>

#include "host/regex/RegExp.h"

namespace {

const char* kPattern =
    "<img.+?src=[\"']?(http://[^\"'\\s>]+\\.(gif|jpg|jpeg|png|bmp))[\"']?[^>]*>";

const std::string& page() {
  static const std::string p = [] {
    std::string s = "<html><head><title>新闻中心</title></head><body>\n";
    for (int i = 0; s.size() < 1024 * 1024; ++i) {
      s += "<div class=\"item\"><h3><a href=\"/news/" + std::to_string(i) + ".html\">第" +
           std::to_string(i) + "条新闻标题，关于图片采集的测试</a></h3>\n";
      s += "<p>正文段落，包含一些中文文字和 English words, numbers " + std::to_string(i * 7) + ".</p>\n";
      switch (i % 4) {
        case 0: s += "<IMG border=0 SRC=\"http://img.example.com/p/" + std::to_string(i) + ".JPG\" width=120>\n"; break;
        case 1: s += "<img alt='x' src='http://cdn.example.net/a/b" + std::to_string(i) + ".png'>\n"; break;
        case 2: s += "<img src=/local/" + std::to_string(i) + ".gif>\n"; break;  // not remote
        default: s += "<span>no picture here</span>\n"; break;
      }
      s += "</div>\n";
    }
    return s + "</body></html>\n";
  }();
  return p;
}

void BM_RegExpObjectExecute(benchmark::State& state) {
  const std::string& s = page();
  auto re = std::make_shared<qw::regex::RegExp>(kPattern, true, true);
  qw::ObjectRef obj = re;
  long matches = 0;
  for (auto _ : state) {
    qw::Variant all = obj->call("Execute", s);  // late bound, as page code calls it
    auto list = qw::as<qw::regex::MatchCollection>(all);
    matches = list->count();
    benchmark::DoNotOptimize(list->matches().back().subMatches[0]);
  }
  state.counters["matches"] = static_cast<double>(matches);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.size()));
}

void BM_BarePcre2Jit(benchmark::State& state) {
  const std::string& s = page();
  int err = 0;
  PCRE2_SIZE off = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(kPattern), PCRE2_ZERO_TERMINATED,
                                   PCRE2_UTF | PCRE2_CASELESS, &err, &off, nullptr);
  pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
  pcre2_match_data* md = pcre2_match_data_create_from_pattern(code, nullptr);
  const auto* subject = reinterpret_cast<PCRE2_SPTR>(s.data());
  long matches = 0;
  for (auto _ : state) {
    std::vector<std::string> found;  // the addresses, as the object keeps them
    size_t start = 0;
    uint32_t opts = 0;  // the first match checks the UTF-8 once
    while (pcre2_match(code, subject, s.size(), start, opts, md, nullptr) >= 0) {
      const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md);
      found.emplace_back(s, ov[2], ov[3] - ov[2]);
      start = ov[1] > ov[0] ? ov[1] : ov[1] + 1;
      opts = PCRE2_NO_UTF_CHECK;
    }
    matches = static_cast<long>(found.size());
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["matches"] = static_cast<double>(matches);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.size()));
  pcre2_match_data_free(md);
  pcre2_code_free(code);
}

}  // namespace

BENCHMARK(BM_RegExpObjectExecute)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePcre2Jit)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
