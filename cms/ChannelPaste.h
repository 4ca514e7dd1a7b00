// ChannelPaste: the paste page of a channel ("Article_Paste.asp",
// "Picture_Paste.asp", "Down_Paste.asp"): finishes a cut or a copy of the
// folders and items the console's clipboard holds, into the destination
// folder, and shows the destination's list. One engine over the channel's
// row of the descriptor; the module declares ChannelPageOf<ChannelPaste, n>.
//
// Rules kept here:
// - Its rows are marked as changing state: the front runs it for a POST
//   only, and the console posts to it (ChannelFunction.JS).
// - The paste right of the channel is tested before anything is read.
// - Every test runs before the first change: the destination and every
//   chosen folder must be folders of this channel ("参数传递出错!"), the
//   destination may not be a chosen folder or lie below one, and a cut may
//   not bring a folder beside one of the same name or directory. A refused
//   paste changes nothing.
// - A cut moves each chosen folder with its whole sub-tree in one
//   transaction (TS, TN, TJ and Folder rewritten from the new parent down),
//   then the chosen items in one update. Nothing of a moved folder but its
//   place changes; no file moves.
// - A copy inserts new folders and items. A copy's name, title and
//   directory follow cms/CopyName.h. A step that fails is listed, and a
//   folder whose row could not be inserted has nothing copied below it;
//   the list of failures is shown before the destination's list.
// - Every request value and every stored value reaches SQL bound.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cms/Channel.h"
#include "cms/ChannelPageOf.h"
#include "host/page/Page.h"

namespace qw::cms {

class ChannelPaste : public qw::Page {
 public:
  explicit ChannelPaste(const Channel& channel) : channel_(channel) {}
  std::string_view className() const override { return className_; }

 protected:
  void render() override;

 private:
  struct Folder {
    std::string id, name, tn, ts, folder;
    long tj = 0;
  };
  // The folder `id` of this channel; false when there is none.
  bool readFolder(const std::string& id, Folder& out);
  void check(const Folder& dest, const std::vector<Folder>& chosen, bool copy);
  void cut(const std::string& source, const Folder& dest, const std::vector<Folder>& chosen,
           const std::vector<std::string>& keys);
  void moveSubtree(const Folder& moved, const Folder& dest);
  void copy(const Folder& dest, const std::vector<Folder>& chosen, const std::vector<std::string>& keys);
  void copyFolder(const Folder& source, const Folder& parent, bool rename);
  // Copies the live items of `sourceFolder` (key empty) or the item `key`
  // into `destFolder`.
  void copyItems(const std::string& key, const std::string& sourceFolder, const std::string& destFolder,
                 bool rename);
  std::string newTitle(const std::string& destFolder, const std::string& title);
  std::string newFolderName(const std::string& destFolder, const std::string& name);
  std::string freeDirectory(const Folder& dest, const std::string& name);
  [[noreturn]] void fail(std::string_view message);

  const Channel& channel_;
  std::string className_ = std::string(channel_.pagePrefix) + "Paste";
  std::vector<std::string> failures_;
};


// The last part of a folder's directory ("a/x/" gives "x").
std::string directoryName(std::string_view folder);

}  // namespace qw::cms
