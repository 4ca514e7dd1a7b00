// The content cleaner on 4 MB (the form's limit) of markup of several
// shapes, beside a plain 4 MB article (paragraphs of text) cleaned the same
// way. The shapes are those whose HTML5 parse is not linear without the
// cleaner's bound: nesting (every tag scans the open elements), tables in
// cells, formatting elements the parser keeps reopening, links closed by
// the next, and a text of many small elements. Time is the process's CPU
// time per cleaning; the figures are the ratios shape/plain printed at the
// end (a ratio near or above 1: the shape costs no more than plain text).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/RatioReporter.h"
#include "cms/ContentCleaner.h"

namespace {

constexpr size_t kSize = 4 * 1024 * 1024;

std::string filled(const std::string& unit) {
  std::string s;
  s.reserve(kSize + unit.size());
  while (s.size() < kSize) s += unit;
  return s;
}

void clean(benchmark::State& state, const std::string& html) {
  size_t out = 0;
  for (auto _ : state) {
    std::string cleaned = qw::cms::ContentCleaner::clean(html);
    out = cleaned.size();
    benchmark::DoNotOptimize(cleaned.data());
  }
  state.counters["out_KB"] = static_cast<double>(out) / 1024;
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_PlainArticle(benchmark::State& state) {
  static const std::string html = filled("<p>正文段落，包含一些中文文字和 English words, numbers 12345.</p>\n");
  clean(state, html);
}
void BM_NestedDiv(benchmark::State& state) { static const std::string h = filled("<div>"); clean(state, h); }
void BM_NestedLinks(benchmark::State& state) { static const std::string h = filled("<a>"); clean(state, h); }
void BM_TableChain(benchmark::State& state) { static const std::string h = filled("<table><tr><td>"); clean(state, h); }
void BM_UnclosedFormatting(benchmark::State& state) { static const std::string h = filled("<b><i><u>"); clean(state, h); }
void BM_ReopenedFormatting(benchmark::State& state) {
  static const std::string h = filled("<p><font class=c>字</p>");
  clean(state, h);
}
void BM_BlockInsideFormatting(benchmark::State& state) { static const std::string h = filled("<b><div></b>"); clean(state, h); }
void BM_ManySmallElements(benchmark::State& state) { static const std::string h = filled("<b>字</b>"); clean(state, h); }

#define QW_CLEANER_BENCH(fn) BENCHMARK(fn)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(3)
QW_CLEANER_BENCH(BM_PlainArticle);
QW_CLEANER_BENCH(BM_NestedDiv);
QW_CLEANER_BENCH(BM_NestedLinks);
QW_CLEANER_BENCH(BM_TableChain);
QW_CLEANER_BENCH(BM_UnclosedFormatting);
QW_CLEANER_BENCH(BM_ReopenedFormatting);
QW_CLEANER_BENCH(BM_BlockInsideFormatting);
QW_CLEANER_BENCH(BM_ManySmallElements);

}  // namespace

int main(int argc, char** argv) {
  return qw::bench::RatioReporter::runAll(argc, argv, "BM_PlainArticle", "cleanings/s", "plain 4 MB article");
}
