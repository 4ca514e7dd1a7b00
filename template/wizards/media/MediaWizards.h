// MediaWizards: the eleven label wizards of picture and download lists,
// each a row of the label wizard table (LabelWizards.h) drawn by
// LabelWizard. Their yes/no parts read "true" (any case) as yes and
// anything else as no; a refused right closes the dialog.
#pragma once

#include <cstdint>
#include <span>

#include "template/wizards/LabelWizard.h"

namespace qw::tmpl {

enum class MediaWizard : uint8_t {
  PictureList, LastPictureList, CirPictureList, CorrelativePicture, StripPicture, SlidePicture, MarqueePicture,
  DownLoadList, LastDownLoadList, CirDownLoadList, CorrelativeDownLoad,
};

// Every picture and download wizard, in the order of MediaWizard.
std::span<const LabelWizardInfo> mediaWizards();
const LabelWizardInfo& mediaWizard(MediaWizard w);

// The page of one wizard, created by its program identifier.
template <MediaWizard W>
using MediaWizardOf = LabelWizardOf<&mediaWizard, W>;

}  // namespace qw::tmpl
