// SettingsPageTest: the fixture of the system section's page tests: a fresh
// site, the module's classes linked from this program, and the
// administrators the tests log in as.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/Pages.h"
#include "tests/support/SiteFixture.h"

namespace qw::test {

class SettingsPageTest : public ::testing::Test {
 protected:
  static constexpr const char* kDenied = "你没有此项操作的权限";

  void SetUp() override {
    SiteFixture::useLinked(common::kPageTable);
  }

  void loginSuper() { login(1, ""); }
  // An administrator of a group with the given PowerList and no channel rights.
  void loginWith(const std::string& powerList) { login(0, powerList); }
  void logout() { f.harness().newSession(); }

  PageResult run(const char* progId, const PageRequest& req = {}) { return f.harness().run(progId, req); }

  std::string config(const char* column) {
    return f.scalar(std::string("SELECT ") + column + " FROM QW_Config").text();
  }

  static size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
  }

  SiteFixture f;

 private:
  void login(int super, const std::string& powerList) {
    f.session().set("Name", Variant("admin"));
    f.session().set("SuperTF", Variant(super));
    f.session().set("PowerList", Variant(powerList));
    for (const char* right : {"ArticlePower", "PicturePower", "DownLoadPower"}) f.session().set(right, Variant(0));
  }
};

}  // namespace qw::test
