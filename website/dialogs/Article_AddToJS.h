// Article_AddToJS: the "加入JS" dialog ("Article/Article_AddToJS.asp") the
// article list's AddToJS() opens with the chosen articles (NewsID, keys
// separated by commas): it offers the word snippets (free snippets whose
// definition is a "GetWordJS" list) and, posted with one (JSID), adds the
// snippet's token to each chosen article's JSID list, then publishes the
// snippet again (cms::publishSnippet: the generator's RefreshJS).
//
// Rules it keeps:
// - the free-snippet right QWTL10004 is tested before anything is read;
// - only a word snippet can be chosen; a token is added once per article
//   (whole tokens, cms::listWithSnippet), and a list changed by another
//   request meanwhile is read again, never overwritten;
// - keys reach SQL only as bound parameters; at most kMaxArticles a post.
// Only articles have a JSID list: the picture and download lists' "加入JS"
// says so in their own script.
#pragma once

#include <string_view>

#include "host/page/Page.h"

namespace qw::site {

class Article_AddToJS : public Page {
 public:
  std::string_view className() const override { return "Article_AddToJS"; }

  static constexpr size_t kMaxArticles = 500;

 protected:
  void render() override;

 private:
  void chooser(const std::string& newsIds);
  void add(const std::string& newsIds, const std::string& jsid);
};

}  // namespace qw::site
