// LabelPickers: members of the service object Common that build the form
// pieces of the label wizards, the label and script-snippet forms and the
// item forms: the label-folder tree, the label and snippet information
// blocks, and the choosers of date rules, link targets, picture-list styles
// and page extensions.
//
// Rules kept here:
// - Each member returns its fragment as text and writes nothing. Only the
//   label-folder tree (and the two blocks that hold it) reads the database,
//   afresh at every call; no error is caught.
// - The codes offered here are the ones the label functions apply when pages
//   are generated (RefreshFunction.DateFormat and GetOpenTypeStr), so the
//   option values must not change.
// - Values from the caller, the request or the database are written through
//   the HTML or attribute escaper; the fixed hint texts are markup by design.
// - The label-folder tree is drawn by the walker of OptionLists, so it stops
//   at a folder already on its path.
// Each member takes the late-bound arguments of the call; Common's member
// table forwards to these.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/services/Common.h"
#include "common/services/OptionLists.h"

namespace qw::db {
class Connection;
}

namespace qw::common {

class LabelPickers {
 public:
  explicit LabelPickers(Common& c) : c_(c) {}

  Variant ReturnLabelFolderTree(Args a);
  Variant ReturnSubLabelFolderTree(Args a);
  Variant ReturnLabelInfo(Args a);
  Variant ReturnJSInfo(Args a);
  Variant ReturnDateFormat(Args a);
  Variant ReturnOpenTypeStr(Args a);
  Variant ReturnPictureStyle(Args a);
  Variant GetFsoTypeStr(Args a);

 private:
  // The select "ParentID" of the label folders of one type.
  std::string folderSelect(const Variant& selectId, const Variant& folderType);
  std::vector<OptionLists::TreeRow> folderChildren(const std::string& parentId);
  std::string subTree(const std::string& parentId, const std::string& markId, std::vector<std::string>& path);
  db::Connection& db();

  Common& c_;
  std::shared_ptr<db::Connection> db_;
};

}  // namespace qw::common
