// LabelAdd: the free-label editor "LabelAdd.asp" in the console's
// MainFrame, form and save in one page. The query's Action "AddNew" (or
// none) opens an empty editor for the query's FolderID, "EditLabel" the
// free label LabelId; the form posts back to the same address with Action
// "AddNewSubmit" or "EditSubmit". The console toolbar ("LABELADD") saves by
// calling the page's CheckForm().
//
// Rules kept here:
// - The right QWTL10002 is tested before anything is read.
// - Only free labels (LabelType 1) are read or rewritten: any other ID gets
//   "参数传递出错!" and the browser goes back, with nothing stored.
// - The posted label is cleaned and tested by LabelStore; every failure
//   answers its alert and goes back to the filled editor. A free label
//   always stores the icon code 3.
// - In edit mode the folder select shows the label's own folder, so saving
//   an edit opened from a search leaves the label where it is.
// - After a save the answer script sends MainFrame back to the label
//   browser (and the toolbar to its folder) or, after an add, offers
//   another empty editor; the editor page follows the script.
// - Values are escaped for where they stand; the rich-text editor
//   ("../Editor.asp") loads the content from the hidden field LabelContent.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/page/Page.h"
#include "template/templates/LabelStore.h"

namespace qw::tmpl {

class LabelAdd : public qw::Page {
 public:
  std::string_view className() const override { return "LabelAdd"; }

 protected:
  void render() override;

 private:
  // The browser's search and page, handed on through the editor.
  struct Return {
    std::string keyWord, searchType, startDate, endDate, page;
  };
  void save(LabelStore& store, const std::string& formAction, const Return& back);
  void editor(const std::string& queryAction, const std::string& folderId, const std::optional<StoredLabel>& label,
              const std::string& page);
};

}  // namespace qw::tmpl
