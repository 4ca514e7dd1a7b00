// System_Thumb: the page "System_Thumb.asp", the thumbnail and watermark
// settings of the one row of QW_Thumb, read anew by the thumbnail worker at
// every upload.
//
// Rules kept here:
// - The right QWST10004 guards the form and the save alike.
// - A save (Action exactly "Modify") stores an empty field as the column's
//   value for empty fields (0, 12 or a single space) where it has one. A
//   number field that holds something else than a number stores nothing at
//   all: the answer names the fields and the row keeps every value. The
//   success alert follows only an update that went through.
// - A fraction stored as ".5" is shown as "0.5".
#pragma once

#include <string>
#include <string_view>

#include "common/settings/SettingsForm.h"
#include "host/page/Page.h"

namespace qw::common {

class System_Thumb : public qw::Page {
 public:
  std::string_view className() const override { return "System_Thumb"; }

  // The folder the picture picker starts in: UpFilesDir without its last
  // character, with "/" in front on a site installed in "/".
  static std::string pickerFolder(std::string_view upFilesDir, std::string_view installDir);

 protected:
  void render() override;

 private:
  void save(db::Recordset& row);
  void writeForm(db::Recordset& row);
  std::string supportText(int index);

  SettingsForm form_{*this};
};

}  // namespace qw::common
