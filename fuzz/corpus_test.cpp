// Replays the kept fuzz inputs (fuzz/corpus/<target>/: seeds and every
// crasher the fuzzers found) through the fuzz targets, so the normal build
// covers them without clang or libFuzzer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/FuzzTarget.h"

namespace fs = std::filesystem;

namespace {

void replay(const std::string& target) {
  auto fn = qw::fuzz::targets().find(target);
  ASSERT_NE(fn, qw::fuzz::targets().end()) << target;
  fs::path dir = fs::path(QW_FUZZ_CORPUS_DIR) / target;
  ASSERT_TRUE(fs::is_directory(dir)) << dir;
  size_t count = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::string input(std::istreambuf_iterator<char>(in), {});
    try {
      fn->second(input);
    } catch (const std::exception& e) {
      ADD_FAILURE() << entry.path().filename() << ": " << e.what();
    }
    ++count;
  }
  EXPECT_GT(count, 0u) << dir;
}

}  // namespace

TEST(FuzzCorpus, RequestDecoders) { replay("RequestDecoders"); }
TEST(FuzzCorpus, MultipartReceiver) { replay("MultipartReceiver"); }
TEST(FuzzCorpus, CodePage) { replay("CodePage"); }
TEST(FuzzCorpus, DateParse) { replay("DateParse"); }
TEST(FuzzCorpus, MarkupBudget) { replay("MarkupBudget"); }
TEST(FuzzCorpus, LabelPass) { replay("LabelPass"); }
TEST(FuzzCorpus, VariantText) { replay("VariantText"); }
TEST(FuzzCorpus, ContentCleaner) { replay("ContentCleaner"); }
