// The function-label table: its 32 rows, their order and parameter counts,
// and how a name finds its row.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "cms/LabelDispatch.h"

namespace qw::cms {
namespace {

// Checks the label table against a hand-written list of names and parameter counts, then checks
// the lookup. The loop compares row by row, so both the content and the order of the table are
// fixed here, and adding or moving a label means editing `expected` too. The later checks reach
// single rows through labelFunction and cover letter case, blanks, the empty name and names
// outside the table.
TEST(LabelDispatchTest, TheTableHoldsEveryLabelInDispatchOrderWithItsParameters) {
  const std::vector<std::pair<std::string_view, size_t>> expected{
      {"GetLocation", 6},
      {"GetAnnounceList", 15},
      {"GetLinkList", 8},
      {"GetArticleNavigation", 8},
      {"GetArticleList", 20},
      {"GetCirArticleList", 19},
      {"GetLastArticleList", 15},
      {"GetSlideArticle", 11},
      {"GetPicArticleList", 14},
      {"GetMarqueeArticle", 15},
      {"GetStripArticle", 11},
      {"GetCorrelativeArticle", 12},
      {"GetArticleTotalSpecialList", 15},
      {"GetCirChannelSpecialList", 17},
      {"GetLastChannelSpecialList", 11},
      {"GetSpecialArticleList", 18},
      {"GetLastSpecialArticle", 13},
      {"GetSpecialPicArticleList", 13},
      {"GetSpecialMarqueeArticle", 14},
      {"GetSpecialSlideArticle", 10},
      {"GetSpecialStripArticle", 10},
      {"GetPictureList", 20},
      {"GetCirPictureList", 22},
      {"GetLastPictureList", 16},
      {"GetSlidePicture", 10},
      {"GetMarqueePicture", 14},
      {"GetStripPicture", 16},
      {"GetCorrelativePicture", 14},
      {"GetDownLoadList", 20},
      {"GetCirDownLoadList", 19},
      {"GetLastDownLoadList", 15},
      {"GetCorrelativeDownLoad", 12},
  };
  auto rows = labelFunctions();
  // ASSERT ends the test on a mismatch, because the loop below indexes `expected` with the table's
  // row numbers.
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].name, expected[i].first) << "row " << i;
    EXPECT_EQ(rows[i].paramCount(), expected[i].second) << rows[i].name;
    // A set drops repeats, so a repeated name makes it smaller than the row. ColNumber and ColNum
    // in GetCirPictureList count as two, giving 22.
    std::set<std::string_view> names(rows[i].params.begin(), rows[i].params.end());
    EXPECT_EQ(names.size(), rows[i].paramCount()) << rows[i].name << ": a parameter name twice";
    // Comparing addresses proves that the lookup returns this very row and that no earlier row
    // takes its name.
    EXPECT_EQ(labelFunction(rows[i].name), &rows[i]);
  }
  // Parameter names in label order, pinned for two rows the wizards use most.
  const std::vector<std::string_view> link{"FolderID",   "LinkType",   "ShowStyle", "LogoWidth",
                                           "LogoHeight", "ListNumber", "TitleLen",  "ColNumber"};
  EXPECT_EQ(std::vector<std::string_view>(labelFunction("GetLinkList")->params.begin(),
                                          labelFunction("GetLinkList")->params.end()),
            link);
  // The last names tell apart arrays that are easy to mix up: GetCirDownLoadList also has 19
  // parameters but ends with DateCss.
  EXPECT_EQ(labelFunction("GetCirPictureList")->params.back(), "MenuBg");
  EXPECT_EQ(labelFunction("GetCirArticleList")->params.back(), "ShowPicFlag");

  // Names match in any case, are never trimmed, and only table names match.
  EXPECT_EQ(labelFunction("getlinklist"), labelFunction("GetLinkList"));
  // The result carries the table's spelling, not the caller's.
  EXPECT_EQ(labelFunction("GETARTICLELIST")->name, "GetArticleList");
  EXPECT_EQ(labelFunction(" GetLinkList"), nullptr);
  EXPECT_EQ(labelFunction("GetLinkList "), nullptr);
  EXPECT_EQ(labelFunction(""), nullptr);
  EXPECT_EQ(labelFunction("GetFolderPath"), nullptr) << "a helper, not a label";
  EXPECT_EQ(labelFunction("RefreshCss"), nullptr);
}

}  // namespace
}  // namespace qw::cms
