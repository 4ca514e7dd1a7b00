/*
 * Tests the channel lookups for known, closed and unknown numbers, and the rights codes of the
 * open channels for uniqueness and prefix.
 */
#include "cms/Channel.h"

#include <gtest/gtest.h>

#include <set>

#include "host/core/Error.h"

namespace qw::cms {
namespace {

TEST(ChannelTest, EveryChannelAnswersItsNumberAndOnlyTheFirstThreeAreOpen) {
  for (long n : {1L, 2L, 3L}) {
    ASSERT_NE(openChannel(n), nullptr) << n;
    EXPECT_EQ(openChannel(n)->number, n);
  }
  // Channel 4 has a row but is not open, so the two lookups must differ on it.
  ASSERT_NE(channel(4), nullptr);
  EXPECT_EQ(openChannel(4), nullptr);
  for (long n : {0L, 5L, -1L}) EXPECT_EQ(channel(n), nullptr) << n;
  // Compares addresses: both lookups must hand out the same object.
  EXPECT_EQ(&requiredOpenChannel(2), openChannel(2));
  for (long n : {0L, 4L}) EXPECT_THROW(requiredOpenChannel(n), qw::Error) << n;
}

TEST(ChannelTest, RightsCodesBelongToTheirChannelAndNeverRepeat) {
  std::set<std::string_view> seen;
  for (const auto& c : channels()) {
    if (!c.open) continue;
    const auto& r = c.rights;
    for (std::string_view code : {r.addTop, r.editTop, r.deleteTop, r.addSub, r.editSub, r.deleteSub,
                                  r.addToSpecial, r.verify, r.unverify, r.search, r.addItem, r.editItem,
                                  r.deleteItem, r.preview, r.upload, r.paste, r.comments}) {
      // Skipped because two empty codes would count as a repeat.
      if (code.empty()) continue;
      EXPECT_TRUE(seen.insert(code).second) << code;
      // Number 2 picks 'P', so its codes must start with "QWP".
      EXPECT_EQ(code.substr(0, 3), std::string("QW") + "APD"[c.number - 1]) << code;
    }
    EXPECT_EQ(c.addFolderRight("0"), r.addTop);
    EXPECT_EQ(c.addFolderRight("123"), r.addSub);
  }
  EXPECT_EQ(openChannel(3)->pageName("CreateFolderSave"), "Down_CreateFolderSave.asp");
}

}  // namespace
}  // namespace qw::cms
