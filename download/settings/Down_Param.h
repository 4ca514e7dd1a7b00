// Down_Param: the download channel's settings ("Down_Param.asp" in
// MainFrame, toolbar SetDownParam): the four pick lists of the download
// form, the size of an item's large picture, how mirrors show and how many
// addresses stand in a row. Posts to itself with Action "save" (exactly).
//
// Rules kept here:
// - QWD20000 is tested before anything is read.
// - The lists are stored as typed, less their quotes. Width, Height and
//   DownShowNum must be whole numbers 0-32767 (the page builder reads them
//   as 16-bit numbers), ShowServerFlag 0 or 1; a field that is not refuses
//   the save naming it, and nothing is stored.
// - The one settings row is the first row (by ID); a save without a row
//   inserts it.
#pragma once

#include "host/page/Page.h"

namespace qw::download {

class Down_Param : public qw::Page {
 public:
  std::string_view className() const override { return "Down_Param"; }

 protected:
  void render() override;
};

}  // namespace qw::download
