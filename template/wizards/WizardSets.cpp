/*
 * Joins the article, topic and media wizards into one table in menu order; wizardFor walks it set
 * by set and returns the first exact match.
 */
#include "template/wizards/WizardSets.h"

#include "template/wizards/article/ArticleWizards.h"
#include "template/wizards/media/MediaWizards.h"
#include "template/wizards/topic/TopicWizards.h"

namespace qw::tmpl {

std::span<const WizardSet> wizardSets() {
  // Static because the returned span views this array after the call ends.
  static const WizardSet sets[] = {
      {"文章及网站标签向导", articleWizards()},
      {"专题标签向导", topicWizards()},
      {"图片和下载标签向导", mediaWizards()},
  };
  return sets;
}

const LabelWizardInfo* wizardFor(std::string_view function) {
  for (const WizardSet& set : wizardSets())
    for (const LabelWizardInfo& w : set.wizards)
      if (function == w.function) return &w;
  return nullptr;
}

}  // namespace qw::tmpl
