// TopicFrame (component QW_Special.SpecialFrame): the dialog frame of the special-topic dialogs
// ("SpecialFrame.asp?Url=&FolderID=&SpecialID=&Action=&PageTitle="): the
// page named by Url in an inline frame, with FolderID, SpecialID and Action
// always passed on. Frames only "Special_Add.asp" and "Special_Edit.asp";
// any other Url answers "文件不存在" and closes the window. The right
// QWSPPower is tested first, then the framed page's own right (QWSP10001
// to add, QWSP10002 to edit); a refusal closes the window. The framed
// pages close the dialog through its top window.
#pragma once

#include "host/page/Page.h"

namespace qw::special {

class TopicFrame : public qw::Page {
 public:
  std::string_view className() const override { return "SpecialFrame"; }

 protected:
  void render() override;
};

}  // namespace qw::special
