// ArticleWizards: the twelve label wizards of article lists and site
// blocks, each a row of the label wizard table (LabelWizards.h) drawn by
// LabelWizard.
#pragma once

#include <cstdint>
#include <span>

#include "template/wizards/LabelWizard.h"

namespace qw::tmpl {

enum class ArticleWizard : uint8_t {
  ArticleList, AnnounceList, ArticleNavigation, CirArticleList, CorrelativeArticle, LastArticleList, LinkList,
  Location, MarqueeArticle, PicArticleList, SlideArticle, StripArticle,
};

// Every article wizard, in the order of ArticleWizard.
std::span<const LabelWizardInfo> articleWizards();
const LabelWizardInfo& articleWizard(ArticleWizard w);

// The page of one wizard, created by its program identifier.
template <ArticleWizard W>
using ArticleWizardOf = LabelWizardOf<&articleWizard, W>;

}  // namespace qw::tmpl
