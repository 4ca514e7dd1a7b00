// LabelFrame: the dialog frame page "LabelFrame.asp" of the template area.
// It shows one page of the template area (a label, folder or snippet
// editor, named by the query's Url) in a frame that fills the window,
// under the title PageTitle, and hands it the keys the editors read:
// FolderID always (empty too), then Action, LabelID, LabelType, ChannelID
// and JSID when they are given.
//
// Rules kept here:
// - Only the query string is read, and no table: the framed page tests its
//   own right.
// - Url must be a bare page name of the template area (TemplateAreaPage).
//   Any other value, a missing one included, gets the alert "文件不存在"
//   and the window closes, so a crafted link cannot frame a foreign
//   address or a script.
// - The keys are URL-encoded into the address, and the title and the
//   address are HTML-encoded.
#pragma once

#include <string_view>

#include "host/page/Page.h"

namespace qw::tmpl {

class LabelFrame : public qw::Page {
 public:
  std::string_view className() const override { return "LabelFrame"; }

 protected:
  void render() override;
};

}  // namespace qw::tmpl
