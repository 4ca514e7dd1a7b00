// AdminGroupPower: the editor of a group's rights ("User/AdminGroupPower.asp
// ?GroupID=", in "MainFrame" with the toolbar mode SETPOWER, whose "保存设置"
// calls CheckForm()). Form and save in one: the form posts back with
// Action "SetOK".
//
// Only the super administrator's session may use it, and never on the
// default group. It writes the group's channel rights (ArticlePower,
// PicturePower, DownLoadPower: 0 none, 1 all, 2 by PowerList) and
// PowerList: the checked module keys, permission codes and channel folder
// IDs joined by ",", or "0" when nothing is checked — the rights test
// finds each entry by substring. Only entries from the tables below and
// IDs of existing folders of the right channel are stored, whatever is
// posted.
//
// Each code is shown by the caption of the operation it guards
// (PermissionCaptions), the code itself small beside it, in a grid per
// section; a code without a caption reads as the section's "其他操作".
#pragma once

#include <set>
#include <string>

#include "host/page/Page.h"

namespace qw::common {

class AdminAccounts;

class AdminGroupPower : public qw::Page {
 public:
  std::string_view className() const override { return "AdminGroupPower"; }

  // A section of the console: its caption, the module key it needs (empty
  // for the channels and the collector's codes... see the .cpp table), the
  // code prefix and numbers, and the channel (1-3) whose folders it lists.
  struct Section {
    const char* caption;
    const char* moduleKey;
    const char* prefix;
    const char* codes;  // numbers and ranges: "10001-10006,10008"; nullptr for a channel
    int channel;
  };

 protected:
  void render() override;

 private:
  void save(AdminAccounts& acc, long groupID);
  void writeForm(AdminAccounts& acc, long groupID, const std::string& groupName, const std::set<std::string>& granted,
                 const int channelRights[3]);
};

}  // namespace qw::common
