// LoginForm: the console's login page — the first thing a new administrator
// sees. Renders the whole GB2312 page: a centred card with the site's name,
// user name and password fields, a submit button, and room for one message
// (a refusal) or notice (after logging out).
//
// Every value it writes comes from a request or the database, so each goes
// through its escaper: text through htmlEncode, attribute values through
// attrEncode. The password is never written back.
#pragma once

#include <string>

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
};

}  // namespace qw::site
