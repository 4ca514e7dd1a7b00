// FolderAddSave: ChannelFolder.ChannelFolderAddSave, the save of the add form.
//
// Order: the add right (the channel's, by whether the parent is "0"), then
// the method (a request that is not a POST does nothing more), then the
// parent (a parent ID that names no folder of the channel is refused), then
// the posted values, then the siblings; only then the insert. Every
// refusal alerts and returns the browser to the add form of the validated
// parent, and ends the response with nothing changed. Nothing is created on
// disk: the generator makes a folder's directory when it first writes there.
#pragma once

#include <string>
#include <string_view>

#include "common/folders/FolderRecord.h"

namespace qw::common {

class ChannelFolder;

class FolderAddSave {
 public:
  explicit FolderAddSave(ChannelFolder& page) : p_(page) {}
  void run(const Variant& channel, const std::string& returnUrl);

  // A name that can be one directory: no path or wildcard characters, no
  // control characters, not dots only.
  static bool validSegment(std::string_view name);

 private:
  struct Parent {
    std::string id = "0", folder, ts;
    long tj = 0;
  };
  // Alerts with `message`, back to the add form of the parent; ends.
  [[noreturn]] void fail(std::string_view message);
  void checkValues(const std::string& name, const std::string& ename);
  void checkSiblings(const std::string& name, const std::string& folder);
  std::string insert(long channel, const std::string& name, const std::string& folder);

  ChannelFolder& p_;
  std::string returnUrl_;
  Parent parent_;
  Variant createdAt_;  // when the save began
};

}  // namespace qw::common
