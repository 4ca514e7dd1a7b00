// Split: the console's bottom toolbar ("Split.asp" in frame "BottomFrame").
//
// One row: "操作导航:", the breadcrumb, three context buttons set by the
// toolbar mode (ButtonSymbol, see ToolbarModes) and a help button. The
// breadcrumb comes from OpStr and, when given, the channel folder path of
// FolderID or the label folder path of LabelFolderID; all lookups run
// before the first byte is written. The breadcrumb is shown as text: the
// only markup kept is the red highlight the console itself sends
// (<font color=red> .. </font>), so a crafted link cannot put script into
// the console. The page needs a logged-in administrator.
#pragma once

#include <string>
#include <string_view>

#include "host/page/Page.h"

namespace qw::common {

class Split : public qw::Page {
 public:
  const MemberTable& members() const override;
  std::string_view className() const override { return "Split"; }

  // The breadcrumb as HTML: text encoded, the red highlight tags kept.
  static std::string breadcrumbHtml(std::string_view raw);

 protected:
  void render() override;

 private:
  Variant GetLabelFolderName(Args a);
  Variant GetFolderName(Args a);
  Variant GetSubFolderName(Args a);

  std::string breadcrumb(const std::string& opStr, const std::string& folderId, const std::string& labelFolderId);
  std::string folderPath(const std::string& folderId);
  std::string labelFolderName(const std::string& id);
  std::string subFolderName(const std::string& id);
  std::string script(std::string_view mode, const std::string& folderId);
};

}  // namespace qw::common
