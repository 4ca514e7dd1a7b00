/*
 * Checks the caption table as a whole and then single lookups. The first test walks all entries
 * and groups them by the letters of their code; the second tries known codes and near misses.
 */
#include "common/console/PermissionCaptions.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace qw::common {
namespace {

// "QWA10014" gives "QWA"; a code without digits comes back whole.
std::string prefixOf(std::string_view code) { return std::string(code.substr(0, code.find_first_of("0123456789"))); }

TEST(PermissionCaptions, EachCodeOnceAndTellsItsSectionsOperationsApart) {
  std::set<std::string_view> codes;
  std::map<std::string, std::set<std::string_view>> captionsBySection;
  for (const auto& e : PermissionCaptions::all()) {
    EXPECT_TRUE(codes.insert(e.code).second) << "listed twice: " << e.code;
    EXPECT_FALSE(e.caption.empty()) << e.code;
    EXPECT_EQ(e.code.size() - prefixOf(e.code).size(), 5u) << e.code;
    // Captions need to differ only within a prefix, so QWA and QWP may share one.
    EXPECT_TRUE(captionsBySection[prefixOf(e.code)].insert(e.caption).second)
        << e.code << " reads like another code of its section: " << e.caption;
  }
}

TEST(PermissionCaptions, FindsExactCodesOnly) {
  EXPECT_EQ(PermissionCaptions::of("QWA10014"), "删除文章");
  EXPECT_EQ(PermissionCaptions::of("QWSTM10002"), "图片中心设置");
  EXPECT_EQ(PermissionCaptions::of("QWCL10005"), "历史记录");
  // Covers wrong case, a digit short, a digit too many, an unlisted number, the empty code and a
  // module key.
  for (const char* unknown : {"qwa10014", "QWA1001", "QWA100140", "QWA10007", "", "QWSPPower"})
    EXPECT_TRUE(PermissionCaptions::of(unknown).empty()) << unknown;
}

}  // namespace
}  // namespace qw::common
