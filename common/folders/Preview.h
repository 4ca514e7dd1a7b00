// Preview: the file picker's preview ("Dialog/Preview.asp", in its frame
// PreviewArea). FilePath names the chosen file: a picture (its extension
// found in "jpg,gif,bmp,pst,png,ico", a case-sensitive substring test, so
// "JPG" is no picture here) shows itself at its own size; any other file
// the icon of its extension (in lower case), 30 by 30; no FilePath the
// default preview picture. The address is written through the attribute
// escaper. No right is tested (it shows what the picker's list names) and
// nothing is read.
#pragma once

#include <string>
#include <string_view>

#include "host/page/Page.h"

namespace qw::common {

class Preview : public qw::Page {
 public:
  std::string_view className() const override { return "Preview"; }

  struct Image {
    std::string src;
    bool icon = false;  // written 30 by 30
  };
  // What the page shows for `filePath`.
  static Image imageFor(std::string_view filePath);

 protected:
  void render() override;
};

}  // namespace qw::common
