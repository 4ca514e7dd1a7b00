// Uploaded pictures: for each of ten 3000 x 2000 JPEGs (PhotoSet), the
// stored file is copied into the site's upload folder, then gets a
// thumbnail 200 pixels wide from the clean picture and a text mark at the
// bottom right, as the upload receiver has them made.
// - BM_ImageEngine: the host's image engine called directly (load, resize,
//   save; load, draw the text, save): the floor.
// - BM_ThumbEngine: the same through "QW_Common.Thumb" as the receiver
//   calls it, by name (CreateThumbs, AddWaterMark), in one request of a
//   fresh site: settings read per call, paths mapped, components created
//   by name.
// - BM_PagePath: the upload receiver ("QW_Site.UpFileSave", from
//   build/lib) storing the same ten files from one upload request, as the
//   front hands it over: rights, the folder, the names, the copy into
//   place, the same calls of "QW_Common.Thumb", the answer. Its
//   rss_file1_MiB is taken after the request, the first moment the page
//   lets go of it.
//
// One iteration is the batch of ten; five batches run. Counters:
// ms_per_file (wall); rss_file1_MiB, rss_batch1_MiB and rss_batch5_MiB, the
// resident memory after the first file, the first batch and the last
// (flat when memory does not grow with the number of files); peak_rss_MiB
// after the benchmark and baseline_rss_MiB of the idle library. Benchmarks
// run lightest first, as a peak only grows.
//
// The image library decodes on a pool of worker threads, and glibc gives
// them arenas of their own: resident memory settles only after some
// batches, higher the more cores the machine has. MALLOC_ARENA_MAX=2 in
// the environment shows the engine's own need.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "bench/support/PhotoSet.h"
#include "common/Pages.h"
#include "host/image/ImageEngine.h"
#include "tests/support/SiteFixture.h"

namespace {

using qw::Variant;
using qw::image::ImageEngine;

constexpr int kFiles = 10;
std::unique_ptr<qw::bench::PhotoSet> photos;
long baselineKiB = 0;

long residentKiB() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// Runs `perFile(source, index)` over the set, once per iteration, after
// `beforeBatch` (not timed), and sets the counters.
template <class F, class B = void (*)()>
void batch(benchmark::State& state, F&& perFile, B beforeBatch = [] {}) {
  long file1 = 0, batch1 = 0;
  double seconds = 0;
  for (auto _ : state) {
    beforeBatch();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFiles; ++i) {
      perFile(photos->files()[i], i);
      if (!file1) file1 = residentKiB();
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!batch1) batch1 = residentKiB();
  }
  state.counters["ms_per_file"] = 1000.0 * seconds / (double(state.iterations()) * kFiles);
  state.counters["rss_file1_MiB"] = file1 / 1024.0;
  state.counters["rss_batch1_MiB"] = batch1 / 1024.0;
  state.counters["rss_batch5_MiB"] = residentKiB() / 1024.0;
  state.counters["peak_rss_MiB"] = qw::test::peakRssKiB() / 1024.0;
  state.counters["baseline_rss_MiB"] = baselineKiB / 1024.0;
}

void BM_ImageEngine(benchmark::State& state) {
  qw::test::TempDir dir;
  const qw::image::TextStyle style{"宋体", 24, true, {255, 255, 255}};
  batch(state, [&](const std::string& source, int i) {
    std::string stored = (dir.path() / ("p" + std::to_string(i) + ".jpg")).string();
    std::string thumb = (dir.path() / ("s_p" + std::to_string(i) + ".jpg")).string();
    std::filesystem::copy_file(source, stored, std::filesystem::copy_options::overwrite_existing);
    auto pic = ImageEngine::load(stored);
    int h = static_cast<int>(std::nearbyint(200.0 * pic.height() / pic.width()));
    ImageEngine::save(ImageEngine::resize(pic, 200, h), thumb, qw::image::Format::Jpeg, 80);
    int tw = 0, th = 0;
    ImageEngine::textSize("版权 A&B", style, tw, th);
    pic = ImageEngine::drawText(ImageEngine::load(stored), pic.width() - tw - 1, pic.height() - 24 - 1, "版权 A&B", style);
    ImageEngine::save(pic, stored, qw::image::Format::Jpeg, 80);
  });
}

void BM_ThumbEngine(benchmark::State& state) {
  qw::test::SiteFixture::useLinked(qw::common::kPageTable);
  qw::test::SiteFixture site;
  qw::bench::useThumbAndTextMark(site);
  std::filesystem::create_directories(site.siteRoot() / "UpFiles");
  std::unique_ptr<qw::test::SitePage> page;
  Variant thumb;
  batch(state, [&](const std::string& source, int i) {
    if (i == 0) {  // one upload request per batch
      thumb = Variant();
      page = std::make_unique<qw::test::SitePage>(site.page({.method = "POST", .path = "/admin/Dialog/UpFileSave.asp"}));
      thumb = Variant(page->create("QW_Common.Thumb"));
    }
    std::string name = "p" + std::to_string(i) + ".jpg";
    std::filesystem::copy_file(source, site.siteRoot() / "UpFiles" / name,
                               std::filesystem::copy_options::overwrite_existing);
    Variant stored("/UpFiles/" + name), small("/UpFiles/s_" + name);
    if (!qw::call(thumb, "CreateThumbs", stored, small).boolean()) state.SkipWithError("no thumbnail");
    qw::call(thumb, "AddWaterMark", stored);
  });
  thumb = Variant();
  page.reset();
}

void BM_PagePath(benchmark::State& state) {
  qw::test::SiteFixture::useLinked(qw::common::kPageTable);
  qw::test::SiteFixture site;
  qw::bench::useThumbAndTextMark(site);
  site.exec("UPDATE QW_Config SET DefaultUpFilesSize = 0");  // photos beyond the default 1 MB
  site.session().set("Name", Variant("admin"));
  site.session().set("SuperTF", Variant(1));
  const std::filesystem::path folder = site.siteRoot() / "UpFiles" / "bench";
  qw::test::PageRequest upload{.method = "POST",
                               .path = "/admin/Dialog/UpFileSave.asp",
                               .form = {{"Path", "/UpFiles/bench"}, {"UpLoadFrom", "0"}, {"AutoReName", "0"},
                                        {"AddWaterFlag", "1"}, {"UpFileNum", std::to_string(kFiles)}}};
  // The set's files stand for the front's temporary files: the receiver only reads them.
  for (int i = 0; i < kFiles; ++i) {
    const std::string& f = photos->files()[i];
    upload.files.push_back({"File" + std::to_string(i + 1), "p" + std::to_string(i) + ".jpg", "image/jpeg", f,
                            std::filesystem::file_size(f)});
  }
  batch(
      state,
      [&](const std::string&, int i) {
        if (i != 0) return;  // one request stores the ten
        auto r = site.harness().run("QW_Site.UpFileSave", upload);
        if (r.text.find("成功提示") == std::string::npos) state.SkipWithError(r.text.c_str());
      },
      [&] { std::filesystem::remove_all(folder); });
}

}  // namespace

BENCHMARK(BM_ImageEngine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ThumbEngine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_PagePath)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  photos = std::make_unique<qw::bench::PhotoSet>(kFiles, 3000, 2000);  // before the library starts here
  ImageEngine::create(8, 8, {0, 0, 0});                                 // the idle library
  baselineKiB = qw::test::peakRssKiB();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  photos.reset();
  return 0;
}
