// LoginForm: the console's login page — the first thing a new administrator
// sees. Renders the whole GB2312 page: a centred card with the site's name,
// user name and password fields, a submit button, and room for one message
// (a refusal) or notice (after logging out).
//
// Every value it writes comes from a request or the database, so each goes
// through its escaper: text through htmlEncode, attribute values through
// attrEncode. The password is never written back.
//
// render() only builds the text; show() is what the login and log-out pages
// call to answer with the form (it fills in the site's name when the view
// has none).
#pragma once

#include <string>

namespace qw {
class PageComponent;
}

namespace qw::site {

class LoginForm {
 public:
  struct View {
    std::string siteName{};  // heads the card; may be empty
    std::string userName{};  // typed before, shown again in its field
    std::string message{};   // a refusal, shown in red; may be empty
    std::string notice{};    // a neutral note (logged out); may be empty
  };

  static std::string render(const View& view);
  // Writes the whole form page as the answer of `page`'s request: GB2312,
  // not cached, headed by the configured site name (WebName) unless
  // `view` names one; a missing configuration leaves the name out.
  static void show(PageComponent& page, View view);
};

}  // namespace qw::site
