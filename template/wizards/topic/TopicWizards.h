// TopicWizards: the nine label wizards of special-topic lists, each a row
// of the label wizard table (LabelWizards.h) drawn by LabelWizard. Their
// yes/no parts read "true"/"false" in any case or a number; a refused
// right goes back one step.
#pragma once

#include <cstdint>
#include <span>

#include "template/wizards/LabelWizard.h"

namespace qw::tmpl {

enum class TopicWizard : uint8_t {
  TopicArticleList, LastTopicArticle, FolderTopicList, CirFolderTopicList, LastFolderTopicList, TopicMarquee,
  TopicPicArticleList, TopicSlide, TopicStrip,
};

// Every topic wizard, in the order of TopicWizard.
std::span<const LabelWizardInfo> topicWizards();
const LabelWizardInfo& topicWizard(TopicWizard w);

// The page of one wizard, created by its program identifier.
template <TopicWizard W>
using TopicWizardOf = LabelWizardOf<&topicWizard, W>;

}  // namespace qw::tmpl
