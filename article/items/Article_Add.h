// Article_Add: the article add and edit form ("Article_Add.asp"), posting
// to the save page "Article_add_save.asp". Add (Action "Add", FolderID in
// the query string) opens with the folder's defaults and the administrator's
// last entries from the Session; edit (Action "Edit", NewsID) with the row.
//
// Rules kept here:
// - The add or edit right is tested before the row or the folder is read;
//   the upload frame is written only with the upload right.
// - The folder option list is built on each request (one indexed query per
//   level in the service object), so deleted folders never stay offered.
// - Every stored or request value is escaped for where it stands.
#pragma once

#include <string>

#include "host/page/Page.h"

namespace qw::article {

class Article_Add : public qw::Page {
 public:
  std::string_view className() const override { return "Article_Add"; }

 protected:
  void render() override;

 private:
  std::string dictionary(const char* sql, const char* selectName, const char* target, int width);
};

}  // namespace qw::article
