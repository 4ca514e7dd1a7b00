// LabelFolder: the label and snippet folder form "LabelFolder.asp", form
// and save in one page. With no Action it creates a folder of the folder
// type LabelType (0-3) under a chosen parent (FolderID the default);
// "EditFolder" opens the folder FolderID to rename it, rewrite its
// description or move it. The form posts back with Action "Submit" or
// "EditOk". It runs in a dialog window (LabelFrame) or in the frame
// CreateLabelFolderFrame, whose toolbar ("LABELFOLDERADD") calls the
// page's CheckForm().
//
// Rules kept here:
// - The right of the folder type concerned is tested before the form is
//   written or anything saved: the requested type for a new folder (a type
//   outside 0-3 has no right), the stored type for an edit. An edit of a
//   folder that is not there gets "参数传递出错!" and the window closes.
// - A name is required, at most 50 display columns and the description at
//   most 255 after trimming; names are unique over all four trees. The
//   name and description are stored as posted.
// - The parent is "0" or a folder of the same type; an edit may not put a
//   folder under itself or a folder below it (LabelFolders).
// - A move rewrites the chains (TS) of the folder and of every folder below
//   it together with the folder's own row, in one transaction.
// - AddDate is the time of the last save; FolderType and OrderID (0) never
//   change.
#pragma once

#include <string>
#include <string_view>

#include "cms/LabelFolders.h"
#include "host/page/Page.h"

namespace qw::tmpl {

class LabelFolder : public qw::Page {
 public:
  std::string_view className() const override { return "LabelFolder"; }

 protected:
  void render() override;

 private:
  struct Form {
    std::string name, description, parentId;
  };
  Form posted();
  // The first failing test of a posted form; "" when it passes.
  std::string fault(const Form& form, const std::string& ownId, int type);
  void create(const std::string& folderId, int type);
  void edit(const cms::LabelFolders::Folder& folder);
  void page(const std::string& action, const std::string& folderId, const std::string& parentShown, int type,
            const std::string& name, const std::string& description);
};

}  // namespace qw::tmpl
