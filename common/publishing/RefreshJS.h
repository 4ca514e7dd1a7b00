// RefreshJS: the page "Refresh/RefreshJS.asp", the selection of a system
// snippet run: the system-snippet folders (FolderType 2) with "根目录"
// first, in multiple choice, and a button for every system snippet. Both
// forms post to "RefreshJSSave.asp".
//
// Rules kept here: the right QWRF10007 (channel 0) is tested first; folder
// names are HTML-encoded. Reads the folders one level at a time; changes
// nothing.
#pragma once

#include <string>
#include <string_view>

#include "host/page/Page.h"

namespace qw::common {

class RefreshJS : public qw::Page {
 public:
  std::string_view className() const override { return "RefreshJS"; }

 protected:
  void render() override;

 private:
  // The options of the folders under `parentId`, `depth` levels down.
  void folderOptions(const std::string& parentId, int depth, std::string& out);
};

}  // namespace qw::common
