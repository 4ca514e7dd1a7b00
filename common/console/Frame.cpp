/*
 * Wraps one console page in an inline frame. Both entry points, render() and UserFrame(), call
 * wrap() and differ only in the request field that names the page. wrap() checks the name with
 * acceptablePage() before it builds the address from the name and passOnQuery().
 */
#include "common/console/Frame.h"

#include "host/text/AsciiText.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

bool nameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

const MemberTable& Frame::members() const {
  using M = Members<Frame>;
  static const MemberTable t(pageMembers(), {M::method("UserFrame", &Frame::UserFrame, 0)});
  return t;
}

bool Frame::acceptablePage(std::string_view name) {
  constexpr std::string_view ext = ".asp";
  if (name.size() <= ext.size() || !text::endsWithNoCase(name, ext)) return false;
  std::string_view stem = name.substr(0, name.size() - ext.size());
  bool segmentStart = true;  // no leading "/", no "//", no "/" before ".asp"
  for (char c : stem) {
    if (c == '/') {
      if (segmentStart) return false;
      segmentStart = true;
    } else if (nameChar(c)) {
      segmentStart = false;
    } else {
      return false;
    }
  }
  return !segmentStart;
}

std::string Frame::passOnQuery(std::string_view pageField) {
  const FieldList& q = request().queryFields();
  std::string out;
  for (const std::string& key : q.keys()) {
    if (key == pageField || key == "PageTitle") continue;  // exact case: other spellings pass on
    if (!out.empty()) out += "&";
    // Values are encoded again because the request has already decoded them; an "&" within a value
    // would otherwise start a new field.
    out += key + "=" + text::urlEncode(q.get(key).text());
  }
  return out;
}

void Frame::wrap(std::string_view pageField) {
  write("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<html>\n<head>\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n<title>" +
        text::htmlEncode(request().QueryString("PageTitle").text()) + "</title>\n");
  std::string page = request().item(pageField).text();
  if (!acceptablePage(page)) {
    write("<script language=\"JavaScript\">alert('文件不存在');window.close();</script>\n");
    // Ends the page here, so that no frame is written for a refused name.
    response().End();
  }
  std::string address = page + "?" + passOnQuery(pageField);
  // The address contains request values, so it is encoded for the attribute before it is written.
  write("</head>\n<body leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\" scroll=\"no\" "
        "style=\"overflow:hidden\">\n<iframe src=\"" + text::addressEncode(address) +
        "\" width=\"100%\" height=\"100%\" frameborder=\"0\" scrolling=\"auto\" align=\"middle\" "
        "style=\"display:block;border:0\"></iframe>\n</body>\n</html>\n");
}

Variant Frame::UserFrame(Args) {
  wrap("Url");
  return {};
}

}  // namespace qw::common
