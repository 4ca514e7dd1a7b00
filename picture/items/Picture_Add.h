// Picture_Add: the picture group add and edit form ("Picture_add.asp"),
// posting to "Picture_add_save.asp" with the file-path code in its address.
// Add (Action "Add", FolderID) opens with the folder's defaults and the
// administrator's last keywords, author and origin from the Session; edit
// (Action "Edit", PicID) with the row. The pictures' list is filled on the
// client from the script variable PicUrls (Common/PictureAdd.JS).
//
// Rules kept here:
// - The add or edit right is tested before the row or the folder is read;
//   a missing group is told before the edit right; the upload frame is
//   written only with the upload right.
// - The folder must be a folder of the picture channel; the folder option
//   list is built on each request, so deleted folders never stay offered.
// - Every stored or request value is escaped for where it stands; PicUrls
//   is a script string.
#pragma once

#include "host/page/Page.h"

namespace qw::picture {

class Picture_Add : public qw::Page {
 public:
  std::string_view className() const override { return "Picture_Add"; }

 protected:
  void render() override;
};

}  // namespace qw::picture
