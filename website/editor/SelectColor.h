// SelectColor: the colour dialog ("Editor/SelectColor.asp"), opened by the
// thumbnail settings and the label wizards through OpenThenSetValue in a
// window of 230 by 190 pixels. A click on a colour of the palette, or a
// code typed and confirmed, hands the colour back as "#" and six upper-case
// hexadecimal digits and closes the window; Escape or 取消 closes it with
// no answer.
//
// Rules kept here:
// - Only a logged-in administrator gets the palette; anyone else gets the
//   no-permission alert and the window closes.
// - A typed code that is not "#" and six hexadecimal digits (the "#" may be
//   left out) is refused in the dialog and never handed back.
// - The answer goes back through the console's dialog helper
//   (../JS/Public.js: DialogReturn), plain script for current browsers.
// Reads no table and no request value.
#pragma once

#include "host/page/Page.h"

namespace qw::site {

class SelectColor : public Page {
 public:
  std::string_view className() const override { return "SelectColor"; }

 protected:
  void render() override;
};

}  // namespace qw::site
