/*
 * Runs both paging functions over tables of inputs and expected pages.
 */
#include "cms/ListPaging.h"

#include <gtest/gtest.h>

namespace {

TEST(ListPagingTest, RequestedPageIsDigitsOrOne) {
  struct Case {
    const char* text;
    long absent, page;
  } cases[] = {{"", 1, 1}, {"", 0, 0}, {"3", 1, 3}, {"abc", 0, 1}, {"1';alert(1);//", 1, 1},
               {"-2", 1, 1}, {"1.5", 1, 1}, {"99999999999", 1, 1}, {"007", 1, 7}};
  // An absent of 0 tells empty text from bad text: "" gives 0, "abc" still 1.
  for (const Case& c : cases) EXPECT_EQ(qw::cms::requestedPage(c.text, c.absent), c.page) << c.text;
}

TEST(ListPagingTest, ShownPageFollowsTheListsRule) {
  struct Case {
    long requested, total, size, shown;
  } cases[] = {{0, 10, 20, 1},  {-3, 50, 20, 1}, {2, 21, 20, 2}, {9, 45, 20, 3},
               {3, 40, 20, 1},  // exactly 40 rows: page 3 shows page 1
               {2, 40, 20, 2},  {5, 40, 20, 2}, {2, 22, 22, 1}, {2, 23, 22, 2}};
  // Page 2 of 22 rows at size 22 starts at offset 22, past the last row, so 1 is shown; a 23rd row
  // keeps page 2.
  for (const Case& c : cases)
    EXPECT_EQ(qw::cms::shownPage(c.requested, c.total, c.size), c.shown) << c.requested << "/" << c.total;
}

}  // namespace
