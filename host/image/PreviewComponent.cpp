/*
 * Makes the whole thumbnail in one call from the stored file, size and target, which must
 * therefore be set before DoImageProcess is read.
 */
#include "host/image/PreviewComponent.h"

#include <cmath>

#include "host/image/ImageEngine.h"

namespace qw::image {

const MemberTable& PreviewComponent::members() const {
  using M = Members<PreviewComponent>;
  static const MemberTable t{
      M::get("SetImageFile", &PreviewComponent::GetFile),
      M::put("SetImageFile", &PreviewComponent::PutFile),
      M::get("SetPreviewImageSize", &PreviewComponent::GetSize),
      M::put("SetPreviewImageSize", &PreviewComponent::PutSize),
      M::get("SetSavePreviewImagePath", &PreviewComponent::GetTarget),
      M::put("SetSavePreviewImagePath", &PreviewComponent::PutTarget),
      M::get("DoImageProcess", &PreviewComponent::DoImageProcess),
  };
  return t;
}

bool PreviewComponent::process() {
  try {
    Picture pic = ImageEngine::load(file_);
    int w = static_cast<int>(std::nearbyint(size_));
    if (w > 0 && w < pic.width()) {
      // A 400 x 300 picture at size 120 becomes 120 x 90. A 2000 x 5 one works out at 0.3 high and
      // is kept at 1.
      int h = std::max(1, static_cast<int>(std::nearbyint(double(w) * pic.height() / pic.width())));
      pic = ImageEngine::resize(pic, w, h);
    }
    ImageEngine::save(pic, target_, ImageEngine::formatForPath(target_, pic.format()));
    // Only Error turns into False; exceptions of other types pass on to the caller.
    return true;
  } catch (const Error&) {
    return false;
  }
}

}  // namespace qw::image
