// The function-label pass when results hold label text again: it must give
// the text of the rule (each label in turn, every occurrence of its text in
// the working text replaced) without the rule's cost.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "cms/LabelSyntax.h"
#include "host/core/Error.h"
#include "host/text/AsciiText.h"

namespace qw::cms {
namespace {

// A renderer that answers each call text with one of a few texts holding
// label pieces, and fails for some.
std::optional<std::string> answer(std::string_view call) {
  static const char* const kTexts[] = {"", "{$a(,)}", "}", "{", "$", "x{$b(,)}y", "{$", "{${$a(,)}}", "(,)}", "z"};
  size_t h = std::hash<std::string_view>{}(call);
  if (h % 11 == 0) return std::nullopt;
  return std::string(kTexts[h % std::size(kTexts)]);
}

// The rule as it reads: each label in turn, every occurrence replaced.
std::string byTheRule(std::string_view content, const LabelCall& render = answer) {
  std::string work(content), call;
  for (std::string_view m : functionLabelMatches(content)) {
    if (!functionCallText(m, call)) continue;
    if (auto r = render(call)) text::replaceAll(work, m, *r);
  }
  return work;
}

TEST(LabelSyntaxTest, ResultsThatHoldLabelsGiveTheTextOfTheRule) {
  struct Case {
    const char* in;
    const char* why;
  } cases[] = {
      {"{t{$(,){$(,)}}}", "a join makes the same label again"},
      {"{${$(,)}(,)}", "a result completes the label around it"},
      {"{$a(,)}{$b(,)}{$a(,)}", "a later label's result brings an earlier text back"},
      {"{${$x(,)}$y(,)}", "an empty result joins a brace and a dollar"},
      {"{$q(,)}{$a(,)}", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(expandFunctionLabels(c.in, answer), byTheRule(c.in)) << c.in << ": " << c.why;

  // Random texts of label pieces: the pass equals the rule on every one.
  std::mt19937 rng(14);
  const char* const kPieces[] = {"{", "$", "}", "{$", "a", "b", "(", ")", ",", "(,)", "{$a(,)}", "{$b(,)}", "x"};
  for (int round = 0; round < 20000; ++round) {
    std::string in;
    for (size_t n = rng() % 24; n > 0; --n) in += kPieces[rng() % std::size(kPieces)];
    ASSERT_EQ(expandFunctionLabels(in, answer), byTheRule(in)) << in;
  }
}

TEST(LabelSyntaxTest, ALargeTextWhoseLabelsComeBackIsReplacedWithoutRescanning) {
  // About 100,000 labels in 3 MB, each removal making the next: the rule's
  // replace-all per label would read 3 MB a hundred thousand times.
  std::string unit = "{t{$(,){$(,)}}}" + std::string(15, 'p');
  std::string in;
  while (in.size() < (3u << 20)) in += unit;
  auto empty = [](std::string_view) -> std::optional<std::string> { return std::string(); };
  std::string out = expandFunctionLabels(in, empty);
  std::string one = "{t}" + std::string(15, 'p'), want;
  EXPECT_EQ(byTheRule(unit + unit, empty), one + one);
  while (want.size() < out.size()) want += one;
  EXPECT_TRUE(out == want) << out.size() << " bytes, not " << want.size();

  // A result that holds its own label twice doubles it once per later label
  // of that text, as the rule does, and no further.
  auto twice = [](std::string_view) -> std::optional<std::string> { return std::string("{$(,)}{$(,)}"); };
  EXPECT_EQ(expandFunctionLabels("{$(,)}{$(,)}", twice), byTheRule("{$(,)}{$(,)}", twice));
  EXPECT_EQ(byTheRule("{$(,)}{$(,)}", twice).size(), 8 * 6u);
  // Doubling past the limit is refused, not computed.
  std::string many;
  for (int i = 0; i < 40; ++i) many += "{$(,)}";
  EXPECT_THROW(expandFunctionLabels(many, twice), qw::Error);
}

}  // namespace
}  // namespace qw::cms
