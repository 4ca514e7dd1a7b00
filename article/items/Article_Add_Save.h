// Article_Add_Save: the article save page ("Article_add_save.asp"), posted
// by the article form. Checks the right and the form, copies remote
// pictures of the content onto the site when asked, turns inner-link words
// into links on an add (not for a link article), inserts or updates the
// QW_Article row, remembers the author, origin, editor, keywords and topic
// in the Session after an add, publishes at once when "立即发布" is ticked,
// and answers with the script that moves the console frames on.
//
// Rules kept here:
// - The right of the operation is tested before anything is read.
// - Every failed check answers an alert and a step back: nothing stored,
//   no picture copied, no Session value changed. The folder must be a
//   live folder of the article channel; the date, hit count, template and
//   page extension must be what their fields hold.
// - The write is checked: when the insert or the update fails the page
//   alerts "保存失败" with the reason and goes back; no Session value is
//   stored and nothing is published.
// - A new key is drawn while taken (Common.GetInfoID); an insert that still
//   meets the unique index on NewsID draws again.
// - RefreshTF is 0 on an add (an edit keeps its value) and becomes 1 only
//   once the generator has written the pages (publishArticle).
#pragma once

#include "host/page/Page.h"

namespace qw::article {

class Article_Add_Save : public qw::Page {
 public:
  std::string_view className() const override { return "Article_Add_Save"; }

 protected:
  void render() override;
};

}  // namespace qw::article
