// The five marks of an article's flags, in the order the console shows
// them (the browser's detailed list, the left panel): the column, the
// tooltip, the colour and the one-character mark.
#pragma once

namespace qw::article {

struct ArticleMark {
  const char* column;
  const char* title;
  const char* colour;
  const char* mark;
};

inline constexpr ArticleMark kArticleMarks[] = {{"Recommend", "推荐文章", "green", "荐"},
                                                {"Popular", "热门文章", "red", "热"},
                                                {"Strip", "今日头条", "#0000ff", "头"},
                                                {"Rolls", "滚动文章", "#F709F7", "滚"},
                                                {"Slide", "幻灯片文章", "black", "幻"}};

}  // namespace qw::article
