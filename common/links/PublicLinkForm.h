// PublicLinkForm: the form `LinkForm` of the visitors' friend-link pages,
// the application (FriendLinkReg) and the owner's edit (FriendLinkModify),
// which differ only in their password rows and checks: the rows with the
// values shown (encoded here), and the client script (is_email,
// SetLogoArea, CheckForm) around the page's own password checks.
#pragma once

#include <string>
#include <string_view>

namespace qw::db {
class Connection;
}

namespace qw::common {

struct PublicLinkValues {
  std::string siteName, folderId, webMaster, email = "@", url = "http://", logo = "http://", description;
  bool logoLink = false;
};

class PublicLinkForm {
 public:
  // The rows; `passwordRows` (markup) stands after the e-mail row.
  static std::string rows(db::Connection& db, const PublicLinkValues& v, std::string_view passwordRows);
  // A row of the form.
  static std::string row(std::string_view caption, std::string_view field);
  // The buttons and the end of the form and page.
  static std::string end();
  // The script; `passwordChecks` are CheckForm's statements on `f`.
  static std::string script(std::string_view passwordChecks);
};

}  // namespace qw::common
