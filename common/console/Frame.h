// Frame: the console's dialog wrapper ("Dialog/Frame.asp", and the same
// engine for "User/UserFrame.asp"). It titles the window with PageTitle and
// shows the page named by FileName (Url for the user dialog) in an inline
// frame filling the window, passing every other query field on.
//
// The page name must be a relative page inside the console: letters,
// digits, "_" and "/" ending in ".asp", no scheme, no "//", no "..". Any
// other name, like a missing one, gets the alert "文件不存在" and the
// window closes, so a crafted link cannot frame a foreign address.
#pragma once

#include <string>
#include <string_view>

#include "host/page/Page.h"

namespace qw::common {

class Frame : public qw::Page {
 public:
  const MemberTable& members() const override;
  std::string_view className() const override { return "Frame"; }

  // True for a page name the wrapper may show.
  static bool acceptablePage(std::string_view name);

 protected:
  void render() override { wrap("FileName"); }

 private:
  Variant UserFrame(Args a);
  // Writes the wrapper for the page named by the request field `pageField`.
  void wrap(std::string_view pageField);
  std::string passOnQuery(std::string_view pageField);
};

}  // namespace qw::common
