// AdminMarkup: the pieces of markup the administrator and group pages
// share — the head of their dialog pages, the frame of their dialog forms
// with the OK/Cancel buttons, and the password fields with their checks and
// strength meter — so that every form shows them alike.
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
  // The start of a dialog form "AdminForm" posting to `action`: the body,
  // the form tag, `hidden` (the form's hidden fields, markup), and the
  // fieldset titled `legend` around the table of the form's rows.
  static std::string formStart(std::string_view action, std::string_view hidden, std::string_view legend);
  // A hidden field of a form, on a line of its own; `withId` gives it the
  // id of its name too (scripts reach Action so).
  static std::string hidden(std::string_view name, std::string_view value, bool withId = false);
  // The end of such a form: the table and fieldset closed, the 确定 button
  // (calls CheckForm()) and the 取消 button (closes the window), the
  // document closed, then `checkScript`, the script of CheckForm().
  static std::string formEnd(std::string_view checkScript);
  // The lines of CheckForm() that check the two password fields PassWord
  // and ConPassWord, each line after `indent`; `missing` is the alert for
  // an empty first field. The script's variable f is the form.
  static std::string passwordChecks(std::string_view missing, std::string_view indent);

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
