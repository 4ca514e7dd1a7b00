// Registers the image components: "Persits.Jpeg", "wsImage.Resize",
// "SoftArtisans.ImageGen" and "CreatePreviewImage.cGvbox", all faces of
// the one ImageEngine.
#pragma once

namespace qw::image {

void registerComponents();

}  // namespace qw::image
