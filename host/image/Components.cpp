/*
 * Puts four factories into the shared registry, one per component name; each factory makes a new
 * object when it runs, so no component state is shared through the registration.
 */
#include "host/image/Components.h"

#include "host/com/Registry.h"
#include "host/image/ImageGenComponent.h"
#include "host/image/JpegComponent.h"
#include "host/image/PreviewComponent.h"
#include "host/image/ResizeComponent.h"

namespace qw::image {

void registerComponents() {
  auto& r = com::Registry::instance();
  r.addBuiltin("Persits.Jpeg", [] { return std::make_shared<JpegComponent>(); });
  r.addBuiltin("wsImage.Resize", [] { return std::make_shared<ResizeComponent>(); });
  r.addBuiltin("SoftArtisans.ImageGen", [] { return std::make_shared<ImageGenComponent>(); });
  r.addBuiltin("CreatePreviewImage.cGvbox", [] { return std::make_shared<PreviewComponent>(); });
}

}  // namespace qw::image
