// AdminMarkup: the pieces of markup the administrator and group pages
// share — the head of their dialog pages and the password fields with
// their strength meter — so that every form shows them alike.
//
// Values go through the escapers of host/text before they land in markup:
// h() for text, a() for attribute values, js() for the inside of a quoted
// script string.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace qw::common {

class AdminMarkup {
 public:
  // The page head: content type, the dialog style sheet, "../JS/Common.js",
  // the extra scripts, an optional inline style sheet and the title.
  static std::string dialogHead(std::string_view title, std::initializer_list<std::string_view> scripts = {},
                                std::string_view style = {});
  // The five classes of the password strength meter.
  static std::string meterStyles();
  // The "密码强度" row of a form's table.
  static std::string meterRow();
  // The attributes that rate a password field's value as it is typed.
  static std::string strengthEvents();

  static std::string h(std::string_view s);
  static std::string a(std::string_view s);
  static std::string js(std::string_view s);
};

}  // namespace qw::common
