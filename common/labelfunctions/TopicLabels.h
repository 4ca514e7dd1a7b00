// TopicLabels: the special-topic labels — the topics of a top folder, one box
// per top folder, the paged topics of a summary page — and the article
// lists of a topic in every shape the article labels have (list, paged
// list, picture grid, scroller, slideshow, headlines), which hand their
// query to the article renderers. A part of RefreshFunction, built per call.
//
// "No topic" is an empty SpecialID, "0" or NULL: an article in some topic
// has another value, and "0" is never looked up as a topic's key.
#pragma once

#include <string>
#include <vector>

#include "host/core/Variant.h"

namespace qw {
class Args;
}

namespace qw::common {

class RefreshFunction;

class TopicLabels {
 public:
  explicit TopicLabels(RefreshFunction& r) : r_(r) {}

  // The topic condition of a label's SpecialID: SQL and its parameters.
  struct Condition {
    std::string sql;
    std::vector<Variant> params;
  };
  Condition topicCondition(const Variant& specialId);

  Variant GetSpecialPara(Args a);
  Variant GetArticleTotalSpecialList(Args a);
  Variant GetCirChannelSpecialList(Args a);
  Variant GetLastChannelSpecialList(Args a);
  Variant GetSpecialArticleList(Args a);
  Variant GetLastSpecialArticle(Args a);
  Variant GetSpecialPicArticleList(Args a);
  Variant GetSpecialMarqueeArticle(Args a);
  Variant GetSpecialSlideArticle(Args a);
  Variant GetSpecialStripArticle(Args a);

 private:
  bool onTopicPages() const;
  RefreshFunction& r_;
};

}  // namespace qw::common
