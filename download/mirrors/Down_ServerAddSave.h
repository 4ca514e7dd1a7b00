// Down_ServerAddSave: stores a mirror server posted by the mirror form
// ("Down_ServerAddSave.asp"). Needs QWD20004 before anything is read.
//
// Rules kept here:
// - Quotes are removed from ServerName, ServerUrl and ServerLogo; an empty
//   name or address is refused with its message, one step back.
// - ServerUrl must be an http, https or ftp address ("服务器地址不正确!"),
//   ServerLogo empty, an http(s) address or a site path ("服务器图标不正确!"):
//   item pages link and show both. Hidden is 0 or 1 (empty: 0).
// - A name another row holds is refused with the duplicate message; the
//   unique index decides between two saves at the same moment, and a save
//   that meets it gets the same message.
// - An edit needs a DownServerID naming a row, else "参数传递出错!" and back.
// - Page goes back into the answer as a whole number.
#pragma once

#include "host/page/Page.h"

namespace qw::download {

class Down_ServerAddSave : public qw::Page {
 public:
  std::string_view className() const override { return "Down_ServerAddSave"; }

 protected:
  void render() override;
};

}  // namespace qw::download
