// A 3000 x 2000 JPEG to a 160 x 120 thumbnail, the upload receiver's usual
// job, through the "Persits.Jpeg" face (Open, Width/Height, Save) and the
// bare engine. Reports the wall time per thumbnail (the library works on
// its own threads) and the process's peak resident memory after each
// benchmark. The big picture is made in a child process, so the baseline
// peak is the idle library's; benchmarks run from the lightest up, since a
// peak only grows.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "host/com/Registry.h"
#include "host/image/Components.h"
#include "host/image/ImageEngine.h"

namespace {

using qw::image::ImageEngine;

long maxRssKiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

const std::string& folder() {
  static const std::string d = [] {
    auto p = std::filesystem::temp_directory_path() / ("qwbench-image-" + std::to_string(::getpid()));
    std::filesystem::create_directories(p);
    return p.string();
  }();
  return d;
}

// A big photo-like picture: a colour field with text over it, so the JPEG
// has real detail to decode.
std::string bigJpegPath() { return folder() + "/big.jpg"; }

void makeBigJpeg() {
    std::string p = bigJpegPath();
    auto pic = ImageEngine::create(3000, 2000, {90, 140, 200});
    qw::image::TextStyle style{"", 180, true, {250, 240, 30}};
    for (int y = 0; y < 2000; y += 220) pic = ImageEngine::drawText(pic, 20, y, "图片缩略图 Thumbnail 测试", style);
    ImageEngine::save(pic, p, qw::image::Format::Jpeg, 90);
}

const std::string& bigJpeg() {
  static const std::string p = bigJpegPath();
  return p;
}

long baselineKiB = 0;

void report(benchmark::State& state, long) {
  state.counters["peak_rss_MiB"] = static_cast<double>(maxRssKiB()) / 1024.0;
  state.counters["baseline_rss_MiB"] = static_cast<double>(baselineKiB) / 1024.0;
}

void BM_JpegComponentThumbnail(benchmark::State& state) {
  const std::string& src = bigJpeg();
  qw::image::registerComponents();
  std::string out = folder() + "/thumb.jpg";
  long before = maxRssKiB();
  for (auto _ : state) {
    qw::ObjectRef j = qw::com::Registry::instance().create("Persits.Jpeg");
    j->call("Open", src);
    j->put("Width", 160);
    j->put("Height", 120);
    j->call("Save", out);
  }
  report(state, before);
}

void BM_EngineThumbnail(benchmark::State& state) {
  const std::string& src = bigJpeg();
  std::string out = folder() + "/thumb2.jpg";
  long before = maxRssKiB();
  for (auto _ : state)
    ImageEngine::save(ImageEngine::resize(ImageEngine::load(src), 160, 120), out, qw::image::Format::Jpeg);
  report(state, before);
}

// The same thumbnail from fully decoded pixels (what a picture that was
// drawn on first costs): the reference for the decode-at-reduced-size path.
void BM_EngineThumbnailFromDecoded(benchmark::State& state) {
  const std::string& src = bigJpeg();
  std::string out = folder() + "/thumb3.jpg";
  qw::image::TextStyle style{"", 12, false, {0, 0, 0}};
  long before = maxRssKiB();
  for (auto _ : state) {
    auto pic = ImageEngine::drawText(ImageEngine::load(src), 0, 0, ".", style);
    ImageEngine::save(ImageEngine::resize(pic, 160, 120), out, qw::image::Format::Jpeg);
  }
  report(state, before);
}

}  // namespace

BENCHMARK(BM_EngineThumbnail)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JpegComponentThumbnail)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EngineThumbnailFromDecoded)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  folder();              // named after this process, made before the child runs
  pid_t child = fork();  // before this process starts the image library
  if (child == 0) {
    makeBigJpeg();
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // The idle engine: started, one small picture made.
  ImageEngine::create(8, 8, {0, 0, 0});
  baselineKiB = maxRssKiB();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(folder());
  return 0;
}
