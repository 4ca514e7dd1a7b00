// Picture_Add_Save: the picture group save page ("Picture_add_save.asp"),
// posted by the picture group form with the folder's file-path code in the
// query string (PictureFsoType). Checks the right and the form, copies
// remote pictures of the picture list and the introduction onto the site
// when asked, turns inner-link words into links on an add, inserts or
// updates the QW_Photo row, remembers keywords, author and origin in the
// Session after an add, publishes at once when "立即发布" is ticked, and
// answers with the script that moves the console frames on.
//
// Rules kept here:
// - The right of the operation is tested before anything is read.
// - Every failed check answers an alert and a step back: nothing stored,
//   no picture copied, no Session value changed. The folder must be a live
//   folder of the picture channel, AddDate a date, the page extension one
//   of the five, the file-path code 1-10, the template a number.
// - The introduction is stored trimmed, as posted (markup keeps its
//   quotes); titles, keywords, author, origin and picture names lose them.
// - The write is checked: a failed insert or update alerts "保存失败" with
//   the reason and goes back, with no Session value stored and nothing
//   published. A failed remote copy or publish keeps the row and says so.
// - A new key is drawn while taken; an insert that still meets the unique
//   index on PicID draws again.
// - RefreshTF is 0 on an add (an edit keeps its value) and becomes 1 only
//   once the generator has written the pages (cms::publishItem).
#pragma once

#include "host/page/Page.h"

namespace qw::picture {

class Picture_Add_Save : public qw::Page {
 public:
  std::string_view className() const override { return "Picture_Add_Save"; }

 protected:
  void render() override;
};

}  // namespace qw::picture
