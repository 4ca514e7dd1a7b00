// JpegCanvas: the Canvas of a "Persits.Jpeg" picture: its Font, and
// GetTextExtent(text) and Print(x, y, text), which draw on the picture
// that owns it. It holds its owner weakly: a canvas kept after its picture
// is gone raises on use.
#pragma once

#include <memory>

#include "host/com/Dispatch.h"
#include "host/image/ImageFont.h"

namespace qw::image {

class JpegComponent;

class JpegCanvas : public Dispatch {
 public:
  explicit JpegCanvas(std::weak_ptr<JpegComponent> owner)
      : owner_(std::move(owner)), font_(std::make_shared<ImageFont>()) {}
  const MemberTable& members() const override;
  std::string_view className() const override { return "Canvas"; }

  ImageFont& font() { return *font_; }
  int textExtent(const std::string& text) const;
  void print(int x, int y, const std::string& text);

 private:
  Variant GetFont(Args) { return ObjectRef(font_); }
  Variant GetTextExtent(Args a) { return Variant::lng(textExtent(a[0].text())); }
  Variant Print(Args a);

  std::weak_ptr<JpegComponent> owner_;
  std::shared_ptr<ImageFont> font_;
};

}  // namespace qw::image
