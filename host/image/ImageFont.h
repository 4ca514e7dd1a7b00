// ImageFont: the Font object of the image components' text drawing.
//
// Properties, names matched without regard to case: Color, Family and its
// alias Name, Bold, Size and its alias Height (pixels). Color is kept as
// given; the owning component reads it in its own colour order.
#pragma once

#include <string>

#include "host/com/Dispatch.h"
#include "host/image/ImageEngine.h"

namespace qw::image {

class ImageFont : public Dispatch {
 public:
  const MemberTable& members() const override;
  std::string_view className() const override { return "Font"; }

  const Variant& color() const { return color_; }
  // The style for drawing, with the colour read in the owner's order.
  TextStyle style(bool bgrColor) const;

  void setFamily(std::string f) { family_ = std::move(f); }
  void setSize(int px) { size_ = px; }
  void setBold(bool b) { bold_ = b; }
  void setColor(Variant c) { color_ = std::move(c); }

 private:
  Variant GetColor(Args) { return color_; }
  Variant PutColor(Args a) { color_ = a[0]; return {}; }
  Variant GetFamily(Args) { return family_; }
  Variant PutFamily(Args a) { family_ = a[0].text(); return {}; }
  Variant GetBold(Args) { return bold_; }
  Variant PutBold(Args a) { bold_ = a[0].boolean(); return {}; }
  Variant GetSize(Args) { return Variant::lng(size_); }
  Variant PutSize(Args a) { size_ = a[0].lng(); return {}; }

  Variant color_ = Variant(0);
  std::string family_;
  bool bold_ = false;
  int size_ = 12;
};

}  // namespace qw::image
