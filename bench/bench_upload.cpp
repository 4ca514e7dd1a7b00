// The upload receiver storing ten 3000 x 2000 JPEGs, each with a thumbnail
// 200 pixels wide and a text watermark at the bottom right, through the
// whole page path (the page run as the front runs it: rights, folder,
// names, copy into place, the worker's calls, the answer) against the bare
// worker doing the same work on the same pictures in the same run.
//
// The worker is "QW_Common.Thumb" when the modules in build/lib provide it;
// until then a stand-in does the same work through the "Persits.Jpeg" face
// (Open, Width/Height, Save; Canvas.Font, GetTextExtent, Print), which is
// what the worker asks of component 1. Reported: milliseconds per file
// (wall time: the image library works on its own threads), and the peak
// resident memory against the memory before the first file, for one file
// and for ten, so growth with the number of files shows. Each benchmark
// runs in a process of its own (the pictures are made in another), so no
// run inherits the memory another left behind.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "host/com/Registry.h"
#include "host/image/ImageEngine.h"
#include "host/page/PageComponent.h"
#include "tests/support/SiteFixture.h"
#include "website/Pages.h"

namespace {

namespace fs = std::filesystem;
using qw::Args;
using qw::Variant;
using qw::image::ImageEngine;

constexpr int kFiles = 10;

const fs::path& folder() {
  static const fs::path d = [] {
    auto p = fs::temp_directory_path() / ("qwbench-upload-" + std::to_string(::getpid()));
    fs::create_directories(p);
    return p;
  }();
  return d;
}

fs::path source(int i) { return folder() / ("photo" + std::to_string(i) + ".jpg"); }

void makePictures() {
  for (int i = 0; i < kFiles; ++i) {
    auto pic = ImageEngine::create(3000, 2000, {static_cast<uint8_t>(40 + i * 15), 120, 190});
    qw::image::TextStyle style{"", 160, true, {250, 240, 30}};
    for (int y = 0; y < 2000; y += 260) pic = ImageEngine::drawText(pic, 40, y, "上传图片 Upload " + std::to_string(i), style);
    ImageEngine::save(pic, source(i).string(), qw::image::Format::Jpeg, 90);
  }
}

// A line of /proc/self/status in KiB ("VmHWM:" the peak, "VmRSS:" now).
long statusKiB(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size()));
  return 0;
}

// The worker's work for component 1 with the settings below, where the real
// worker is not built yet.
class StandInThumb : public qw::PageComponent {
 public:
  const qw::MemberTable& members() const override {
    using M = qw::Members<StandInThumb>;
    static const qw::MemberTable t(protocolMembers(), {M::method("CreateThumbs", &StandInThumb::CreateThumbs, 2),
                                                       M::method("AddWaterMark", &StandInThumb::AddWaterMark, 1)});
    return t;
  }
  std::string_view className() const override { return "Thumb"; }

 private:
  std::string disk(Variant& v) {
    std::string p = v.text();
    if (p.rfind(server().siteRoot().string(), 0) != 0) p = server().MapPath(p);
    v = Variant(p);
    return p;
  }
  Variant CreateThumbs(Args a) {
    std::string file = disk(a[0]), thumb = disk(a[1]);
    Variant j(server().CreateObject("Persits.Jpeg"));
    qw::call(j, "Open", file);
    double w = qw::get(j, "OriginalWidth").dbl(), h = qw::get(j, "OriginalHeight").dbl();
    qw::put(j, "Width", 200.0);
    qw::put(j, "Height", 200.0 * h / w);
    qw::call(j, "Save", thumb);
    return Variant(true);
  }
  Variant AddWaterMark(Args a) {
    std::string file = disk(a[0]);
    Variant j(server().CreateObject("Persits.Jpeg"));
    qw::call(j, "Open", file);
    Variant canvas = qw::get(j, "Canvas");
    Variant font = qw::get(canvas, "Font");
    qw::put(font, "Color", "&HFFFFFF");
    qw::put(font, "Family", "宋体");
    qw::put(font, "Bold", false);
    qw::put(font, "Size", 24);
    const std::string text = "版权 A&B";
    long tw = qw::call(canvas, "GetTextExtent", text).lng();
    long w = qw::get(j, "OriginalWidth").lng(), h = qw::get(j, "OriginalHeight").lng();
    qw::call(canvas, "Print", w - tw - 1, h - 24 - 1, text);
    qw::call(j, "Save", file);
    return {};
  }
};

// Which worker the run measures.
std::string gWorker = "QW_Common.Thumb";

struct Site {
  Site() {
    qw::test::SiteFixture::useLinked(qw::site::kPageTable);
    if (gWorker == "stand-in" || !qw::com::Registry::instance().creatable("QW_Common.Thumb")) {
      gWorker = "stand-in";
      qw::test::SiteFixture::useLinked<StandInThumb>("QW_Common.Thumb");
    }
    fixture.exec("UPDATE QW_Config SET DefaultUpFilesSize = 0");
    fixture.exec("UPDATE QW_Thumb SET ThumbComponent = 1, RateTF = 0, ThumbWidth = 200, ThumbHeight = 0, "
                 "MarkComponent = 1, MarkType = 1, MarkText = ?, MarkFontSize = 24, MarkFontColor = '#FFFFFF', "
                 "MarkPosition = 5",
                 {Variant("版权 A&B")});
    fixture.session().set("Name", Variant("admin"));
    fixture.session().set("SuperTF", Variant(1));
    fs::create_directories(fixture.siteRoot() / "UpFiles" / "bench");
  }
  // The posted files: copies of the pictures, as the front leaves them in
  // its temporary folder.
  std::vector<qw::UploadedFile> parts(int n) {
    std::vector<qw::UploadedFile> files;
    for (int i = 0; i < n; ++i) {
      fs::path tmp = folder() / ("upload-" + std::to_string(i));
      fs::copy_file(source(i), tmp, fs::copy_options::overwrite_existing);
      files.push_back({"File" + std::to_string(i + 1), "photo.jpg", "image/jpeg", tmp.string(), fs::file_size(tmp)});
    }
    return files;
  }
  void clearFolder() {
    fs::remove_all(fixture.siteRoot() / "UpFiles" / "bench");
    fs::create_directories(fixture.siteRoot() / "UpFiles" / "bench");
  }
  qw::test::SiteFixture fixture;
};

void report(benchmark::State& state, double ms, long before, int files) {
  state.SetLabel("worker: " + gWorker);
  state.counters["ms_per_file"] = ms / static_cast<double>(state.iterations() * files);
  state.counters["rss_before_MiB"] = static_cast<double>(before) / 1024.0;
  state.counters["peak_rss_MiB"] = static_cast<double>(statusKiB("VmHWM:")) / 1024.0;
}

double msSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// Each iteration: `prepare` (not timed) makes the input for n files in an
// empty folder, `work` handles it.
template <class Prepare, class Work>
void measure(benchmark::State& state, Site& site, Prepare prepare, Work work) {
  const int n = static_cast<int>(state.range(0));
  const long before = statusKiB("VmRSS:");
  double ms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    site.clearFolder();
    auto input = prepare(n);
    state.ResumeTiming();
    auto t = std::chrono::steady_clock::now();
    work(input);
    ms += msSince(t);
  }
  report(state, ms, before, n);
}

void BM_PagePath(benchmark::State& state) {
  Site site;
  measure(
      state, site,
      [&](int n) {
        return qw::test::PageRequest{.method = "POST",
                                     .path = "/admin/Dialog/UpFileSave.asp",
                                     .form = {{"Path", "/UpFiles/bench"}, {"UpLoadFrom", "0"}, {"AutoReName", "4"},
                                              {"AddWaterFlag", "1"}, {"UpFileNum", std::to_string(n)}},
                                     .files = site.parts(n)};
      },
      [&](const qw::test::PageRequest& req) {
        auto r = site.fixture.harness().run("QW_Site.UpFileSave", req);
        if (r.status != 200 || r.text.find("成功提示") == std::string::npos) state.SkipWithError(r.text.c_str());
      });
}

void BM_BareWorker(benchmark::State& state) {
  Site site;
  measure(
      state, site,
      [&](int n) {
        std::vector<std::string> files;
        for (int i = 0; i < n; ++i) {
          std::string name = "photo" + std::to_string(i) + ".jpg";
          fs::copy_file(source(i), site.fixture.siteRoot() / "UpFiles" / "bench" / name);
          files.push_back("/UpFiles/bench/" + name);
        }
        return files;
      },
      [&](const std::vector<std::string>& files) {
        auto page = site.fixture.page();
        qw::ObjectRef thumb = page.create("QW_Common.Thumb");
        for (const std::string& f : files) {
          Variant file(f), thumbFile(f.substr(0, f.size() - 4) + "_s.jpg");
          thumb->call("CreateThumbs", file, thumbFile);
          Variant marked(f);
          thumb->call("AddWaterMark", marked);
        }
      });
}

}  // namespace

BENCHMARK(BM_BareWorker)->Arg(1)->Arg(kFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_PagePath)->Arg(1)->Arg(kFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  folder();
  // Each in a process of its own, none of which has started the image
  // library before it forks: the pictures, then every benchmark.
  auto inChild = [](const std::function<void()>& work) {
    pid_t child = fork();
    if (child == 0) {
      work();
      std::fflush(nullptr);
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
  };
  inChild(makePictures);
  for (const char* filter : {"BM_BareWorker/1/", "BM_BareWorker/10/", "BM_PagePath/1/", "BM_PagePath/10/"})
    inChild([filter] { benchmark::RunSpecifiedBenchmarks(filter); });
  benchmark::Shutdown();
  fs::remove_all(folder());
  return 0;
}
