// LabelFolderDel: the page "LabelFolderDel.asp" that deletes label and
// snippet folders given by ID (the field ID: one or more IDs separated by
// commas, each part as it stands) with every folder below them and what is
// filed in any of those folders: the labels of a label folder, the snippet
// records of a snippet folder with their script files and their tokens in
// the articles' snippet lists (SnippetMembers). It then sends the
// frame back to the browser of the last folder deleted, at its parent.
// It changes rows or files and runs for a POST only (its page-table row is
// marked): the label and snippet browsers post to it (ItemBrowser.JS).
//
// Rules kept here:
// - Someone who holds none of the four folder rights is refused before any
//   lookup. Then, for each named folder, the right of every folder of its
//   subtree (its stored FolderType) is tested before anything of that
//   subtree is deleted; a refusal ends the request, and what was deleted
//   for the IDs before it stays deleted.
// - One subtree's rows go in one transaction; the snippet files are
//   deleted after it, each only inside the snippet folder (SnippetFile); a
//   file that cannot be deleted is passed over.
// - An ID without a folder is passed over; when none names a folder the
//   browser goes back to the page it came from.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "cms/LabelFolders.h"
#include "host/page/Page.h"

namespace qw::tmpl {

class LabelFolderDel : public qw::Page {
 public:
  std::string_view className() const override { return "LabelFolderDel"; }

 protected:
  void render() override;

 private:
  // Deletes the rows of one subtree in one transaction; the names of the
  // snippet files its records held.
  std::vector<std::string> deleteRows(const std::vector<cms::LabelFolders::Folder>& folders);
  void deleteFiles(const std::vector<std::string>& files);

  std::optional<std::pair<std::string, std::string>> snippetDirs_;  // InstallDir, JSDir
};

}  // namespace qw::tmpl
