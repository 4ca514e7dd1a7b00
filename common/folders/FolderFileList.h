// FolderFileList: the file manager of the file picker ("Dialog/FolderFileList.asp",
// in the picker's frame FolderList). It lists the subfolders and files of
// CurrPath, every file whatever its extension, and hands the client script
// the paths it navigates and builds addresses with. A request that carries
// a channel number stores CurrPath as the picker's start folder (Session
// CurrPath).
//
// The member Operate ("Dialog/FolderFileOperation.asp", a page that changes
// files: the console posts to it) first performs at most one file operation
// (Type: DelFolder, DelFile, AddFolder, FileReName, FolderReName, matched
// exactly), then lists as Execute does. Execute never changes a file,
// whatever the request names.
//
// Rules kept here:
// - Only a logged-in administrator gets an answer beyond the refusal
//   script; browsing needs no more.
// - Every folder path from the request is placed by cms::UploadArea: a
//   path outside the upload roots is neither listed nor changed, nor
//   stored as the start folder. Names are single folder entries.
// - DelFolder and AddFolder act only below a root; DelFolder and
//   FolderReName refuse a folder that is a root or holds one, and a rename
//   whose new name would be one.
// - Every operation needs the upload right of the root it lies in
//   (cms::UploadArea::mayUpload: inside a channel's root that channel's
//   upload switch and right, in the site upload folder a right of the forms
//   that open the picker there), and FileReName keeps the new name within
//   the extension lists of the folder's channel (the site's defaults
//   outside the channel roots).
// - A root, or the picker's start folder (Session CurrPath), that does not
//   exist yet lists as an empty folder.
// - A refused operation is not performed and says why in an alert; an
//   operation or a listing that fails on the file system gets the
//   configuration alert after the page. Values written into the page go
//   through their escapers.
// No connection is opened.
#pragma once

#include <string>
#include <string_view>

#include "host/page/Page.h"

namespace qw::cms {
class UploadArea;
}

namespace qw::common {

class FolderFileList : public qw::Page {
 public:
  const MemberTable& members() const override;
  std::string_view className() const override { return "FolderFileList"; }

  // CheckFileShowTF: False for an empty extension; otherwise whether `ext`
  // occurs anywhere in `allowed`, as a case-sensitive substring.
  static bool fileShown(std::string_view allowed, std::string_view ext);

 protected:
  void render() override { show(false); }

 private:
  // What an operation left to say: an alert before the page, or a failure
  // that the configuration alert reports after it.
  struct Outcome {
    std::string alert;
    bool failed = false;
  };
  Outcome operate(const cms::UploadArea& area, Variant& fso);
  std::string listing(Variant& fso, const std::string& diskFolder, bool& failed);
  // A request field from the query string, or from the form when the
  // query string lacks it; unchanged.
  std::string queryOrForm(std::string_view name);
  Variant CheckFileShowTF(Args a);
  Variant Operate(Args a);
  // The page, after the request's file operation when `operating`.
  void show(bool operating);
};

}  // namespace qw::common
