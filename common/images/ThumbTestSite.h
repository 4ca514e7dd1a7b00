// The test site of the picture engine's tests: a site fixture whose image
// components are fakes that record every call, and whose service object
// answers IsObjInstalled / IsExpired as the test says.
//
// A fake records one line per method call or property assignment, in the
// order made: "Open(String SITE/UpFiles/a.jpg)", "Width=Double 150",
// "Canvas.Print(Long 699, Long 549, String A&B)"; a creation adds
// "new Persits.Jpeg". Values are written as their type name and text, the
// site folder as "SITE". Property reads answer from `answers` (by lower-case
// name, then what was assigned); methods that write a file (Save,
// OutputSpic, SaveImage, AddTxtMark, AddImgMark, and reading
// DoImageProcess) create it unless `writes` is false.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/Pages.h"
#include "common/services/Common.h"
#include "host/com/Registry.h"
#include "host/fs/Confine.h"
#include "host/image/Components.h"
#include "tests/support/SiteFixture.h"

namespace qw::test::thumb {

inline std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

struct CallLog {
  std::string root;  // the site folder, written as "SITE"
  std::vector<std::string> lines;
  std::map<std::string, std::map<std::string, Variant>> answers;  // progId -> lower-case name -> value
  bool writes = true;

  std::string show(const Variant& v) const {
    if (v.isObject()) return "Object";
    std::string t = v.text();
    for (size_t at = t.find(root); !root.empty() && at != std::string::npos; at = t.find(root, at))
      t.replace(at, root.size(), "SITE");
    return v.typeName() + (t.empty() ? "" : " " + t);
  }
  // The lines without the "new" lines, so a test reads only the calls.
  std::vector<std::string> calls() const {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.rfind("new ", 0) != 0) out.push_back(l);
    return out;
  }
};

inline std::shared_ptr<CallLog>& callLog() {
  static std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
  return log;
}

class FakeImage : public Dispatch {
 public:
  FakeImage(std::string progId, std::string prefix) : progId_(std::move(progId)), prefix_(std::move(prefix)) {}
  const MemberTable& members() const override {
    static const MemberTable t{};
    return t;
  }
  std::string_view className() const override { return "Fake"; }

  bool invokeDynamic(std::string_view name, MemberKind kind, Args a, Variant& result) override {
    CallLog& log = *callLog();
    std::string key = lower(std::string(name));
    if (kind == MemberKind::Put) {
      log.lines.push_back(prefix_ + std::string(name) + "=" + log.show(a[0]));
      assigned_[key] = a[0];
      return true;
    }
    if (kind == MemberKind::Get && a.size() == 0 && key != "doimageprocess") {
      if (key == "canvas" || key == "font") {
        auto& child = children_[key];
        if (!child) child = std::make_shared<FakeImage>(progId_, prefix_ + (key == "canvas" ? "Canvas." : "Font."));
        result = Variant(ObjectRef(child));
      } else {
        result = answer(key);
      }
      return true;
    }
    std::string line = prefix_ + std::string(name) + "(";
    for (size_t i = 0; i < a.size(); ++i) line += (i ? ", " : "") + log.show(a[i]);
    log.lines.push_back(line + ")");
    if (key == "getsourceinfo") {
      a[0] = answer("srcwidth");
      a[1] = answer("srcheight");
    } else if (key == "gettextextent") {
      result = answer("textextent");
    } else if (key == "doimageprocess") {
      result = answer("doimageprocess");
      if (result.isEmpty()) result = Variant(true);
      if (result.boolean()) touch(assigned_["setsavepreviewimagepath"].text());
    } else if (key == "save" || key == "outputspic" || key == "addtxtmark" || key == "addimgmark") {
      touch(a[0].text());
    } else if (key == "saveimage") {
      touch(a[2].text());
    }
    return true;
  }

 private:
  Variant answer(const std::string& key) {
    const auto& mine = callLog()->answers[progId_];
    if (auto it = mine.find(key); it != mine.end()) return it->second;
    if (auto it = assigned_.find(key); it != assigned_.end()) return it->second;
    return {};
  }
  static void touch(const std::string& path) {
    if (callLog()->writes && !path.empty()) std::ofstream(path) << "made";
  }

  std::string progId_, prefix_;
  std::map<std::string, Variant> assigned_;
  std::map<std::string, std::shared_ptr<FakeImage>> children_;
};

// The service object with IsObjInstalled and IsExpired as the test says;
// everything else is the real one.
class ProbeCommon : public qw::common::Common {
 public:
  static inline std::set<std::string> missing, expired;  // lower-case identifiers
  static inline std::vector<std::string> asked;          // "IsObjInstalled Persits.Jpeg", ...

  const MemberTable& members() const override {
    using M = Members<ProbeCommon>;
    static const MemberTable t(Common::members(), {M::method("IsObjInstalled", &ProbeCommon::Installed, 1),
                                                   M::method("IsExpired", &ProbeCommon::Expired, 1)});
    return t;
  }

 private:
  static bool installed(const std::string& id) {
    return !missing.count(lower(id)) && com::Registry::instance().creatable(id);
  }
  Variant Installed(Args a) {
    asked.push_back("IsObjInstalled " + a[0].text());
    return Variant(installed(a[0].text()));
  }
  Variant Expired(Args a) {
    asked.push_back("IsExpired " + a[0].text());
    return Variant(expired.count(lower(a[0].text())) > 0 || !installed(a[0].text()));
  }
};

constexpr const char* kComponents[] = {"Persits.Jpeg", "wsImage.Resize", "SoftArtisans.ImageGen",
                                       "CreatePreviewImage.cGvbox"};

// What a member call gave: its answer, what it wrote, whether it ended the
// response.
struct Outcome {
  Variant result;
  std::string output;
  bool ended = false;
};

class ThumbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SiteFixture::useLinked(qw::common::kPageTable);
    SiteFixture::useLinked<ProbeCommon>("QW_Common.Common");
    ProbeCommon::missing.clear();
    ProbeCommon::expired.clear();
    ProbeCommon::asked.clear();
    callLog() = std::make_shared<CallLog>();
    callLog()->root = site();
    useFakes();
    std::filesystem::create_directories(f.siteRoot() / "UpFiles");
  }
  void TearDown() override {
    qw::image::registerComponents();
    SiteFixture::useLinked<qw::common::Common>("QW_Common.Common");
  }

  static void useFakes() {
    for (const char* id : kComponents)
      com::Registry::instance().addBuiltin(id, [id = std::string(id)] {
        callLog()->lines.push_back("new " + id);
        return ObjectRef(std::make_shared<FakeImage>(id, ""));
      });
  }
  static void useRealComponents() { qw::image::registerComponents(); }

  std::string site() const { return qw::fs::resolvedPath(f.siteRoot()).string(); }
  std::string disk(const std::string& sitePath) const { return site() + sitePath; }
  CallLog& log() { return *callLog(); }
  void answer(const char* progId, const char* name, Variant v) { log().answers[progId][lower(name)] = std::move(v); }
  // The picture size every fake component reports.
  void pictureSize(int w, int h) {
    answer("Persits.Jpeg", "OriginalWidth", w), answer("Persits.Jpeg", "OriginalHeight", h);
    answer("wsImage.Resize", "srcwidth", w), answer("wsImage.Resize", "srcheight", h);
    answer("SoftArtisans.ImageGen", "Width", w), answer("SoftArtisans.ImageGen", "Height", h);
  }
  // Sets columns of the settings row: {"ThumbComponent", 1}, ...
  void settings(std::initializer_list<std::pair<const char*, Variant>> values) {
    for (const auto& [name, v] : values) f.exec(std::string("UPDATE QW_Thumb SET ") + name + " = ?", {v});
  }
  // A file in the site (content irrelevant to the fakes).
  std::string file(const std::string& sitePath, const std::string& bytes = "x") {
    std::filesystem::create_directories(std::filesystem::path(disk(sitePath)).parent_path());
    std::ofstream(disk(sitePath), std::ios::binary) << bytes;
    return sitePath;
  }

  // Runs one member of a fresh Thumb in a request of the upload receiver.
  template <class... A>
  Outcome run(const char* member, A&&... args) {
    auto page = f.page({.method = "POST", .path = "/admin/Dialog/UpFileSave.asp"});
    Variant thumb(page.create("QW_Common.Thumb"));
    Outcome o;
    try {
      o.result = qw::call(thumb, member, std::forward<A>(args)...);
    } catch (const qw::ResponseEnded&) {
      o.ended = true;
    }
    o.output = page.output();
    return o;
  }

  SiteFixture f;
};

}  // namespace qw::test::thumb
