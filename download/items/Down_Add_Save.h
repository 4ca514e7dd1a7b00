// Down_Add_Save: the download save page ("Down_add_save.asp"), posted by the
// download form with the folder's file-path code in the query string
// (DownFsoType). Checks the right and the form, turns inner-link words into
// links on an add, inserts or updates the QW_DownLoad row, remembers
// keywords, author and origin in the Session after an add, publishes at
// once when "立即发布" is ticked, and answers with the script that moves the
// console frames on.
//
// Rules kept here:
// - The right of the operation is tested before anything is read.
// - "下载名称不能为空!" comes first; every other failed check answers one
//   alert and a step back with nothing stored and no Session value changed.
//   The folder must be a live folder of the download channel, AddDate a
//   date, the page extension one of the five, the file-path code 1-10, the
//   size a number of 0 or more (empty: 0), the unit "KB" or "MB" (else KB).
// - The description is stored trimmed as posted (markup keeps its quotes);
//   the other text fields lose their quotes; the title is not trimmed, nor
//   the mirror path.
// - The write is checked: a failed insert or update alerts "保存失败" with
//   the reason and goes back. A failed publish keeps the row and says so.
// - A new key is drawn while taken; an insert that still meets the unique
//   index on DownID draws again.
// - RefreshTF is 0 on an add (an edit keeps its value) and becomes 1 only
//   once the generator has written the page (cms::publishItem).
// - Values in the answer's addresses are URL-encoded (code page 936).
#pragma once

#include "host/page/Page.h"

namespace qw::download {

class Down_Add_Save : public qw::Page {
 public:
  std::string_view className() const override { return "Down_Add_Save"; }

 protected:
  void render() override;
};

}  // namespace qw::download
