// Down_Add: the download add and edit form ("Down_Add.asp"), posting to the
// save page "Down_add_save.asp". Add (Action "Add", FolderID) opens with
// the folder's defaults and the administrator's last keywords, author and
// origin from the Session; edit (Action "Edit", DownID) with the row.
//
// Rules kept here:
// - The add or edit right is tested before the row or the folder is read;
//   the two upload frames are written only with the upload right.
// - The folder must be a folder of the download channel; the folder option
//   list is built on each request, so it never offers a deleted folder nor
//   marks another form's folder.
// - The pick lists come from the one settings row of QW_DownParam (the
//   first row when there are more), split at CR LF, empty pieces kept.
// - Every stored or request value is escaped for where it stands; the
//   client variable DownUrls is a script string that no stored text ends.
#pragma once

#include <string>

#include "host/page/Page.h"

namespace qw::download {

class Down_Add : public qw::Page {
 public:
  std::string_view className() const override { return "Down_Add"; }

 protected:
  void render() override;
};

}  // namespace qw::download
