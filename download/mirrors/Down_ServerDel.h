// Down_ServerDel: deletes the chosen mirror servers ("Down_ServerDel.asp",
// DownServerID "1,2,3" in the query string) and shows the list again.
// Needs QWD20004 before anything is read. Every part must be a whole
// number, else "参数传递出错!" and nothing is deleted; a part that names no
// row deletes nothing. Page goes back as a whole number. Runs for a POST
// only (its row is marked), which DownServerFunction.JS sends.
#pragma once

#include "host/page/Page.h"

namespace qw::download {

class Down_ServerDel : public qw::Page {
 public:
  std::string_view className() const override { return "Down_ServerDel"; }

 protected:
  void render() override;
};

}  // namespace qw::download
