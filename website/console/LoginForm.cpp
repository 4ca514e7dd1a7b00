/*
 * Builds the login page as one string from three pieces: a constant head with the styles, a middle
 * part assembled from the View, and a constant foot with the script. show() fills in a missing
 * site name, sets the response headers and writes what render() returns. Tags opened in one piece
 * are closed in another: the LoginWrap and LoginBox divs open in kHead, render() closes LoginBox
 * and kFoot closes LoginWrap. Moving a closing tag therefore means checking the three together.
 */
#include "website/console/LoginForm.h"

#include "host/page/PageComponent.h"
#include "host/text/Escape.h"

namespace qw::site {

namespace {

// The console style sheet gives the fonts and field defaults; the card's own
// look is kept here so the page stands without the console's frames.
const char* const kHead = R"(<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=gb2312">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="robots" content="noindex, nofollow">
<title>管理员登录</title>
<link rel="stylesheet" type="text/css" href="Inc/Admin_Style.CSS">
<style type="text/css">
html, body { height: 100%; }
body.LoginPage {
  display: flex; align-items: center; justify-content: center;
  background: #24476e linear-gradient(160deg, #3a6796 0%, #24476e 55%, #17324f 100%);
  font-size: 13px;
}
.LoginWrap { width: 360px; }
.LoginBox {
  border-top: 4px solid #2f6db5;
  background: #fff; border-radius: 6px; overflow: hidden;
  box-shadow: 0 12px 36px rgba(8, 24, 44, .35);
}
.LoginHead { padding: 22px 28px 16px; border-bottom: 1px solid #e3e8ee; background: #f6f8fb; }
.LoginHead h1 { margin: 0; font-size: 20px; font-weight: bold; color: #1f3a5a; letter-spacing: 1px; }
.LoginHead p { margin: 6px 0 0; color: #6b7a8c; font-size: 13px; }
.LoginBody { padding: 18px 28px 26px; }
.LoginBody label { display: block; margin: 12px 0 5px; color: #3d4a59; font-size: 13px; }
.LoginBody input.LoginField {
  display: block; width: 100%; height: 34px; box-sizing: border-box;
  padding: 4px 10px; font-size: 14px; border: 1px solid #b8c2cc; border-radius: 4px;
}
.LoginBody input.LoginField:focus {
  border-color: #2f6db5; outline: none; box-shadow: 0 0 0 3px rgba(47, 109, 181, .18);
}
.LoginBody input.LoginButton {
  display: block; width: 100%; height: 38px; margin-top: 22px; padding: 0;
  font-size: 15px; letter-spacing: 6px; color: #fff; background: #2f6db5;
  border: 0; border-radius: 4px; cursor: pointer;
}
.LoginBody input.LoginButton:hover { background: #285d9b; }
.LoginMessage, .LoginNotice { margin: 4px 0 6px; padding: 8px 10px; border-radius: 4px; line-height: 1.5; }
.LoginMessage { color: #a12a1f; background: #fdecea; border: 1px solid #f3c2bc; }
.LoginNotice { color: #1e6b34; background: #e9f6ec; border: 1px solid #bfe3c8; }
.LoginFoot { margin-top: 14px; text-align: center; color: #c3d1e0; font-size: 12px; }
</style>
<script type="text/javascript">
// Inside the console's frames (a session that ran out), open the login on its own.
if (window.top !== window.self) { window.top.location.href = 'login.asp'; }
</script>
</head>
<body class="LoginPage">
<div class="LoginWrap">
<div class="LoginBox">
)";

// The script runs as soon as it is read, so it has to follow the form, and it finds the form and
// its fields by the names render() gives them. Focus goes to the password when a name was filled
// in again, as after a refusal. The name is trimmed for the blank test alone; what is posted keeps
// its blanks.
const char* const kFoot = R"(<div class="LoginFoot">请使用管理员帐号登录后台管理</div>
</div>
<script type="text/javascript">
(function () {
  var f = document.forms['LoginForm'];
  if (!f) return;
  (f.UserName.value === '' ? f.UserName : f.PassWord).focus();
  f.onsubmit = function () {
    if (f.UserName.value.replace(/^\s+|\s+$/g, '') === '' || f.PassWord.value === '') {
      alert('请输入用户名和密码');
      return false;
    }
    return true;
  };
})();
</script>
</body>
</html>
)";

}  // namespace

std::string LoginForm::render(const View& v) {
  std::string page = kHead;
  page += "<div class=\"LoginHead\"><h1>";
  // An empty name gets the generic heading. A given one is escaped, so 示例<站> is written as
  // 示例&lt;站&gt;.
  page += v.siteName.empty() ? std::string("网站管理后台") : text::htmlEncode(v.siteName);
  page += "</h1><p>管理员登录</p></div>\n<div class=\"LoginBody\">\n";
  if (!v.message.empty())
    page += "<div class=\"LoginMessage\" id=\"LoginMessage\">" + text::htmlEncode(v.message) + "</div>\n";
  if (!v.notice.empty())
    page += "<div class=\"LoginNotice\" id=\"LoginNotice\">" + text::htmlEncode(v.notice) + "</div>\n";
  // GB18030 can encode every Unicode character, so typed characters outside the page's gb2312
  // still reach the server intact.
  page +=
      "<form accept-charset=\"GB18030\" name=\"LoginForm\" id=\"LoginForm\" method=\"post\" action=\"login.asp\" autocomplete=\"off\">\n"
      "<label for=\"UserName\">用户名</label>\n"
      "<input class=\"LoginField\" type=\"text\" name=\"UserName\" id=\"UserName\" maxlength=\"50\" "
      "autocomplete=\"username\" value=\"";
  // The value stands between double quotes, so a quote typed in the name must be encoded or it
  // would end the attribute.
  page += text::attrEncode(v.userName);
  page +=
      "\">\n<label for=\"PassWord\">密&nbsp;&nbsp;码</label>\n"
      "<input class=\"LoginField\" type=\"password\" name=\"PassWord\" id=\"PassWord\" maxlength=\"50\" "
      "autocomplete=\"current-password\" value=\"\">\n"
      "<input class=\"LoginButton\" type=\"submit\" name=\"Submit\" id=\"LoginSubmit\" value=\"登录\">\n"
      "</form>\n</div>\n</div>\n";
  page += kFoot;
  return page;
}

// The view is taken by value, so filling in the name leaves the caller's copy alone.
void LoginForm::show(PageComponent& page, View view) {
  if (view.siteName.empty()) view.siteName = page.services().config("WebName");
  Response& r = page.response();
  // This has to agree with the charset in the meta tag of kHead.
  r.setCharset("gb2312");
  r.setCacheControl("no-cache");
  r.Write(render(view));
}

}  // namespace qw::site
