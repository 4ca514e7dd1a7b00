// Down_ServerAdd: the mirror server form ("Down_ServerAdd.asp" in
// MainFrame), posting to "Down_ServerAddSave.asp"; the toolbar submits it
// through CheckForm. Action "Edit" (exactly) shows the row DownServerID,
// anything else the empty add form. Needs QWD20004 before anything is read.
// A DownServerID that is no whole number or names no row answers
// "参数传递出错!" and steps back; Page is carried back as a whole number.
#pragma once

#include "host/page/Page.h"

namespace qw::download {

class Down_ServerAdd : public qw::Page {
 public:
  std::string_view className() const override { return "Down_ServerAdd"; }

 protected:
  void render() override;
};

}  // namespace qw::download
