// UploadArea: the site's upload roots and the rules every page that touches
// them keeps for a client's folder paths and names (the file manager, the
// file picker, the upload form and the upload receiver).
//
// The roots are the site upload folder (InstallDir followed by UpFilesDir
// without its last character; channel 0) and the upload folder of each
// channel 1 to 3 (its ReturnChannelUpFilesDir, behind InstallDir when that
// is not "/"). A root that would be the site root or the installation
// folder itself (an empty setting) is left out: nothing there may be
// listed, written or deleted as an upload folder.
//
// Rules kept here:
// - A client folder path is read with "\" as "/", runs of "/" as one, "."
//   and ".." steps resolved; one that climbs above "/" or holds a control
//   character is refused outright.
// - A path is inside when it is a root or lies below one, letters compared
//   without regard to case, and it is then spelt with the root's own
//   letters: the disk path always lies in the real root folder, whatever
//   case the client used. The innermost root decides the channel.
// - The disk path of a place is refused when links lead it out of its root.
// - A name is one folder entry: not empty, not "." or "..", no "/", "\",
//   ":" or control character (so it can also be renamed and deleted again).
// An area is a value: it reads the configuration once, when made, and keeps
// no reference to the request.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qw {
class Server;
class Services;
}  // namespace qw

namespace qw::cms {

struct UploadRoot {
  int channel = 0;   // 0 the site upload folder, 1-3 the channel's
  std::string path;  // site path: "/UpFiles", "/sub/UpFiles/Article"
};

// Where a client path lies: the innermost root that is it or holds it, and
// the path spelt with that root's letters.
struct UploadPlace {
  UploadRoot root;
  std::string path;
  bool isRoot() const { return path.size() == root.path.size(); }
};

class UploadArea {
 public:
  // The area of the request's site (configuration and channel rows read
  // through the service facade).
  static UploadArea of(Services& services);
  // From the settings as stored: InstallDir ("/" or "/sub/"), UpFilesDir
  // ("UpFiles/") and the three channels' ReturnChannelUpFilesDir values.
  UploadArea(std::string_view installDir, std::string_view upFilesDir, const std::vector<std::string>& channelDirs);

  // A channel's upload folder as its openers and the roots take it, from
  // the stored setting (the channel row's UpFilesDir, or the site's when
  // the row has none): the final separator dropped, a "/" in front when
  // the installation is at "/"; "" when no folder is set.
  static std::string channelFolder(std::string_view storedDir, std::string_view installDir);

  // "/" or "/sub/": always with a final "/".
  const std::string& installDir() const { return installDir_; }
  // The site upload folder; "" when it is not set.
  const std::string& siteFolder() const { return siteFolder_; }
  const std::vector<UploadRoot>& roots() const { return roots_; }

  // A client path in the form the pages work with (see the rules above),
  // without a final "/"; nullopt when it is refused. It must begin with "/".
  static std::optional<std::string> tidy(std::string_view clientPath);
  // The place of a client path; nullopt outside every root.
  std::optional<UploadPlace> locate(std::string_view clientPath) const;
  // True when `path` (tidied) is a root or holds one: deleting or renaming
  // it would take a root with it.
  bool holdsRoot(std::string_view path) const;
  // The disk path of a place; "" when the site cannot map it or links lead
  // it out of its root.
  static std::string diskPath(const Server& server, const UploadPlace& place);

  static bool singleName(std::string_view name);
  // The text after the last "." of `name`; "" when it has none.
  static std::string extensionOf(std::string_view name);
  // True when the extension of `name` is one of `lists` ("gif|jpg|..."),
  // without regard to case. A name without extension is in no list.
  static bool listed(std::string_view name, std::string_view lists);

  // A channel number from a request: text that is no number, or a number
  // beyond 16 bits, counts as 0 (no channel).
  static int channelNumber(std::string_view text);

  // The address that opens the file picker from a form: `dialogFolder` is
  // the way from the form to the dialog folder ("../Dialog/" or
  // "../../Dialog/"), `channel` the form's channel (0: none, left out) and
  // `startFolder` the folder the picker starts in, as the form has it. The
  // picker hands back the picked file's site path (below the installation
  // folder), as the upload receiver does. Not yet escaped for the
  // script or attribute it goes into.
  static std::string pickerAddress(std::string_view dialogFolder, int channel, std::string_view startFolder);

  // The rights of the forms that open the picker on the site upload folder
  // (no channel): the thumbnail settings (watermark picture), the friend
  // link form (logo), the label wizards and the snippet wizards.
  static constexpr std::string_view kSiteFolderRights[] = {"QWST10004", "QWCT10001", "QWTL10001", "QWTL10003",
                                                           "QWTL10004"};

  // True when the logged-in administrator may upload and change files in
  // `channel` (every write of the picker, the upload form and the
  // receiver): for channels 1 to 3 the channel's upload switch and its
  // upload right; for the site upload folder (0, and any other number) one
  // of kSiteFolderRights. Browsing and picking need only the login.
  static bool mayUpload(Services& services, int channel);

 private:
  std::string installDir_;
  std::string siteFolder_;
  std::vector<UploadRoot> roots_;
};

}  // namespace qw::cms
