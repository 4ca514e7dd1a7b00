// UpFileSave: the upload receiver ("Dialog/UpFileSave.asp"), for the file
// picker's upload form and the channels' own upload forms. It stores the
// posted files File1.. in the folder Path, has the thumbnail and watermark
// worker "QW_Common.Thumb" make what its caller asks for, and answers each
// caller (UpLoadFrom) as that caller expects:
//   0-3  the picker's form: an alert, the picker's list shown anew, the
//        dialog closed; every stored picture gets a thumbnail;
//   11   the article form (NewsForm.PicUrl); DefaultUrl 1: a thumbnail,
//        which replaces the picture once it exists;
//   21   the picture form (the list PicUrl, PhotoUrl = the thumbnail of
//        picture DefaultUrl);
//   31   the download form (PhotoUrl, BigPhoto; DefaultUrl 1: a thumbnail);
//   32   the download form's address list DownUrl.
// AddWaterFlag 1 marks the picture that remains, after its thumbnail.
//
// Rules kept here:
// - A login first; then the upload switch and right of the channel the
//   origin names and of the channel whose root holds Path
//   (cms::UploadArea::mayUpload).
// - Path is a site path, or a path below InstallDir (a relative one); "\"
//   reads as "/" and a final "/" is dropped. It must lie inside the upload
//   roots; missing folders are made only then.
// - A client's file name keeps only its last part and must be a single
//   name; its extension must be in the lists of the folder's channel (the
//   picture list for 11, 21 and 31, all five otherwise) and its size within
//   the channel's limit in KB (0: the front's cap).
// - A stored file never replaces another: a name in use gets "_1", "_2" ..
//   before its extension, claimed atomically.
// - Each file is handled in its own error scope: a file the worker cannot
//   handle keeps its stored copy, its failure is named and the next file
//   goes on. An original is deleted only when CreateThumbs answered True
//   and the thumbnail file is there.
// - The answer says, per file, what was stored (name and size of the file
//   as it stands after the mark), whether a thumbnail and the mark were
//   made and, when not, why (not asked for, switched off in the thumbnail
//   settings, or what the worker could not do): the worker answers nothing
//   about the mark, so a mark counts as drawn when the file changed. Its
//   heading is "错误提示:" only when something failed. In a form's frame
//   the answer makes the frame as tall as its text.
// - Every value written into the answer goes through its escaper.
#pragma once

#include <string>
#include <string_view>

#include "host/page/Page.h"

namespace qw::site {

class UpFileSave : public Page {
 public:
  std::string_view className() const override { return "UpFileSave"; }

  // The last part of a client's file name ("C:\fakepath\a.jpg" -> "a.jpg"),
  // trimmed.
  static std::string clientFileName(std::string_view raw);
  // The stored name of `name` under naming rule `rule` (AutoReName 0 to 4;
  // any other value is rule 4): `random` is the random number of rules 2
  // and 3, `stamp` the fourteen digits of rule 4.
  static std::string ruleName(int rule, const std::string& name, std::string_view random, std::string_view stamp);
  // `name` with "_n" before its extension (n > 0); `name` for 0.
  static std::string numbered(const std::string& name, int n);

 protected:
  void render() override;
};

}  // namespace qw::site
