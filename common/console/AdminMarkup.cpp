/*
 * Builds fragments of HTML and script as strings for a page to join in order: dialogHead,
 * formStart, the table rows, formEnd. formStart opens the body, form, fieldset and table that
 * formEnd closes, so the two have to be used as a pair. Nothing is written to the response here
 * and no state is kept. Arguments are inserted as given, except the value of a hidden field, so
 * callers escape the rest with h(), a() or js() first.
 */
#include "common/console/AdminMarkup.h"

#include "host/text/Escape.h"

namespace qw::common {

std::string AdminMarkup::dialogHead(std::string_view title, std::initializer_list<std::string_view> scripts,
                                    std::string_view style) {
  std::string s =
      "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
      "<link href=\"../Inc/ModeWindow.css\" rel=\"stylesheet\" type=\"text/css\">\r\n"
      "<script language=\"JavaScript\" src=\"../JS/Common.js\"></script>\r\n";
  for (auto src : scripts) s += "<script language=\"JavaScript\" src=\"" + std::string(src) + "\"></script>\r\n";
  // The closing tag follows the style text directly, so the text brings its own final line break,
  // as meterStyles() does.
  if (!style.empty()) s += "<style type=\"text/css\">\r\n" + std::string(style) + "</style>\r\n";
  s += "<title>" + std::string(title) + "</title>\r\n</head>\r\n";
  return s;
}

std::string AdminMarkup::formStart(std::string_view action, std::string_view hidden, std::string_view legend) {
  return "<body leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\">\r\n"
         "<form accept-charset=\"GB18030\" name=\"AdminForm\" method=\"post\" action=\"" + std::string(action) + "\">\r\n" +
         std::string(hidden) + "<fieldset><legend>" + std::string(legend) +
         "</legend>\r\n<table width=\"100%\" border=\"0\" cellpadding=\"3\" cellspacing=\"0\">\r\n";
}

std::string AdminMarkup::hidden(std::string_view name, std::string_view value, bool withId) {
  const std::string n(name);
  return "<input type=\"hidden\" name=\"" + n + "\"" + (withId ? " id=\"" + n + "\"" : "") + " value=\"" + a(value) +
         "\">\r\n";
}

// Both buttons are of type button, so a click submits nothing by itself: the script passed in has
// to call submit() once its checks pass. It can stand after the form because CheckForm is looked
// up only on the click.
std::string AdminMarkup::formEnd(std::string_view checkScript) {
  return "</table></fieldset>\r\n<div align=\"center\">"
         "<input type=\"button\" name=\"Submit\" value=\" 确 定 \" onClick=\"CheckForm();\"> "
         "<input type=\"button\" name=\"Submit2\" value=\" 取 消 \" onClick=\"window.close();\"></div>\r\n"
         "</form>\r\n</body>\r\n</html>\r\n" + std::string(checkScript);
}

std::string AdminMarkup::passwordChecks(std::string_view missing, std::string_view indent) {
  struct Check {
    std::string_view field, test, message;  // the field also takes the focus
  };
  // The order decides which alert shows, since the first failing check returns. An empty field is
  // also shorter than 6, so its own message needs the empty test ahead of the length test.
  const Check checks[] = {
      {"PassWord", ".value==''", missing},
      {"PassWord", ".value.length<6", "初始密码不能少于6位!"},
      {"ConPassWord", ".value==''", "请输入确定密码!"},
      {"ConPassWord", ".value.length<6", "确定密码不能少于6位!"},
      {"PassWord", ".value!=f.ConPassWord.value", "两次输入的密码不一致!"},
  };
  std::string s;
  // Each entry becomes one script line, for example a test of f.PassWord.value=='' that alerts,
  // focuses PassWord and returns false. The message lands unescaped in a single-quoted string, so
  // `missing` may hold no single quote.
  for (const Check& c : checks)
    s += std::string(indent) + "if (f." + std::string(c.field) + std::string(c.test) + ") {alert('" +
         std::string(c.message) + "');f." + std::string(c.field) + ".focus();return false;}\n";
  return s;
}

std::string AdminMarkup::meterStyles() {
  return ".cssPWD {background-color:#EBEBEB;border-right:#BEBEBE 1px solid;border-bottom:#BEBEBE 1px solid;}\r\n"
         ".cssWeak {background-color:#FF4545;border-right:#BB2B2B 1px solid;border-bottom:#BB2B2B 1px solid;}\r\n"
         ".cssMedium {background-color:#FFD35E;border-right:#E9AE10 1px solid;border-bottom:#E9AE10 1px solid;}\r\n"
         ".cssStrong {background-color:#3ABB1C;border-right:#267A12 1px solid;border-bottom:#267A12 1px solid;}\r\n"
         ".cssPWT {width:132px;}\r\n";
}

// Of the four labels only idSMT0 starts visible, and the three cells start in the neutral class
// cssPWD, so the row reads as unrated until a script changes it.
std::string AdminMarkup::meterRow() {
  return "<tr><td align=\"right\">密码强度</td><td>"
         "<table class=\"cssPWT\" height=\"16\" cellpadding=\"0\" cellspacing=\"0\" border=\"0\"><tr>"
         "<td id=\"idSM1\" width=\"33%\" class=\"cssPWD\" align=\"center\">"
         "<span style=\"font-size:1px\">&nbsp;</span><span id=\"idSMT1\" style=\"display:none;\">弱</span></td>"
         "<td id=\"idSM2\" width=\"34%\" class=\"cssPWD\" align=\"center\" style=\"border-left:#fff 1px solid;\">"
         "<span style=\"font-size:1px\">&nbsp;</span><span id=\"idSMT0\" style=\"display:inline;font-weight:normal;"
         "color:#666\">无</span><span id=\"idSMT2\" style=\"display:none;\">中</span></td>"
         "<td id=\"idSM3\" width=\"33%\" class=\"cssPWD\" align=\"center\" style=\"border-left:#fff 1px solid;\">"
         "<span style=\"font-size:1px\">&nbsp;</span><span id=\"idSMT3\" style=\"display:none;\">强</span></td>"
         "</tr></table></td></tr>\r\n";
}

// Leaving the field by mouse or focus rates it again, which catches text pasted without a key
// press. The handlers pass document.forms[0], so the password form has to be the first form of its
// page.
std::string AdminMarkup::strengthEvents() {
  return "onkeyup=\"EvalPwdStrength(document.forms[0],this.value);\" "
         "onmouseout=\"EvalPwdStrength(document.forms[0],this.value);\" "
         "onblur=\"EvalPwdStrength(document.forms[0],this.value);\"";
}

std::string AdminMarkup::h(std::string_view s) { return text::htmlEncode(s); }
std::string AdminMarkup::a(std::string_view s) { return text::attrEncode(s); }
std::string AdminMarkup::js(std::string_view s) { return text::jsEncode(s); }

}  // namespace qw::common
