// Picture_Left: the picture channel's left panel ("Picture_Left.asp" in
// LeftInfoFrame): a details block about the channel, one folder (Type 0)
// or one picture group (Type 1), the picture menu, whose entries call the
// browser's functions in MainFrame, and the dictionary menu, whose entries
// are active only with their rights (cms/LeftPanel.h).
//
// Only an administrator who holds the picture channel (super, or
// PicturePower 1 or 2) sees it; anyone else gets the refusal and no title
// or count. A folder of another channel or a group that is not found
// leaves the details block empty. Names and titles are HTML-encoded.
#pragma once

#include <string>

#include "host/page/Page.h"

namespace qw::picture {

class Picture_Left : public qw::Page {
 public:
  std::string_view className() const override { return "Picture_Left"; }

 protected:
  void render() override;

 private:
  std::string details(const std::string& type, const std::string& id);
};

}  // namespace qw::picture
