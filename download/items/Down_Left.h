// Down_Left: the download channel's left panel ("Down_Left.asp" in
// LeftInfoFrame): the details of the channel, a folder or an item above the
// channel's menu and its settings menu (settings, mirrors, keywords,
// origins, authors, each active only with its right). Only an
// administrator who holds the channel sees it (cms::holdsChannel); the
// frame around the details is the channels' one (cms::leftPanel).
#pragma once

#include <string>

#include "host/page/Page.h"

namespace qw::download {

class Down_Left : public qw::Page {
 public:
  std::string_view className() const override { return "Down_Left"; }

 protected:
  void render() override;

 private:
  std::string details(const std::string& type, const std::string& id);
};

}  // namespace qw::download
