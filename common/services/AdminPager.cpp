/*
 * Builds the paging bar as one HTML string and either writes it to the page or returns it. bar()
 * does the work for all three members: ShowPage gives it no parameter string and writes the
 * result, ShowPagePara adds the seventh argument and returns the result, and ShowPageParamter
 * writes what ShowPagePara returned. The file name and parameter string go through linkText once,
 * and Links then only sets page numbers between the two prepared halves.
 */
#include "common/services/AdminPager.h"

#include <cstdio>

namespace qw::common {

namespace {

constexpr const char* kFirst = "<font face='webdings' size='2' title='第一页'>9</font>";
constexpr const char* kPrev = "<font face='webdings' size='2' title='上一页'>3</font>";
constexpr const char* kNext = "<font face='webdings' size='2' title='下一页'>4</font>";
constexpr const char* kLast = "<font face='webdings' size='2' title='最后一页'>:</font>";

// Caller text for a link written without quotes: the characters that would
// end the attribute or open markup are percent-encoded, which a browser
// would do to them in an address anyway.
std::string linkText(const std::string& s) {
  std::string out;
  // Read as unsigned so that bytes from 0x80 up, as in Chinese text, compare above the blank and
  // pass unchanged. "%" passes too, so "%D6" is not encoded twice.
  for (unsigned char ch : s) {
    if (ch <= ' ' || ch == '"' || ch == '\'' || ch == '<' || ch == '>' || ch == '`' || ch == 0x7F) {
      // Room for "%", two hex digits and the terminating zero: a blank gives "%20".
      char esc[4];
      std::snprintf(esc, sizeof esc, "%%%02X", ch);
      out += esc;
    } else {
      out += static_cast<char>(ch);
    }
  }
  return out;
}

struct Links {
  std::string head;    // file name and "?page="
  std::string tail;    // "&" and the parameter string, or nothing
  std::string to(long long page) const { return head + std::to_string(page) + tail; }
};

}  // namespace

std::string AdminPager::bar(Args a, const std::string* parameters) {
  long long total = a[0].int64();
  long long perPage = a[1].int64();
  std::string fileName = a[2].text();
  // The type is tested first, so a text or number in this place simply means no jump list.
  bool jumpList = a[3].isBool() && a[3].boolean();
  std::string unit = a[4].text();
  long long current = a[5].int64();
  // Must come before the division below.
  if (perPage <= 0) return "";
  // Rounds up: 41 rows at 20 a page give 2 + 1 = 3 pages, 40 give 2. A negative total gives no
  // page.
  long long pages = total / perPage + (total % perPage > 0 ? 1 : 0);
  if (pages <= 1) return "";

  Links link{linkText(fileName) + "?page=", parameters ? "&" + linkText(*parameters) : ""};
  std::string out = "页次：<font color=red>" + std::to_string(current) + "</font>/" + std::to_string(pages) + "页 ";
  out += "共有:" + std::to_string(total) + unit + " ";
  out += "每页:" + std::to_string(perPage) + unit + " ";
  if (current < 2)
    out += std::string(kFirst) + " " + kPrev + " ";
  else
    out += "<a href=" + link.to(1) + ">" + kFirst + "</a> <a href=" + link.to(current - 1) + ">" + kPrev + "</a> ";
  // current is not clamped to the page count: page 5 of 3 gives -2 here, so these two arrows are
  // plain.
  if (pages - current < 1)
    out += std::string(" ") + kNext + " " + kLast + " ";
  else
    out += " <a href=" + link.to(current + 1) + ">" + kNext + "</a> <a href=" + link.to(pages) + ">" + kLast +
           "</a> ";
  if (jumpList) {
    out += "GO:<select  onChange='location.href=this.value;' style='width:55;' name='select'>";
    for (long long k = 1; k <= pages; ++k)
      out += "<option value=" + link.to(k) + (k == current ? " selected>NO." : ">NO.") + std::to_string(k) +
             "</option>";
    out += "</select>";
  }
  return out;
}

Variant AdminPager::ShowPage(Args a) {
  c_.write(bar(a, nullptr));
  return {};
}

Variant AdminPager::ShowPagePara(Args a) {
  std::string parameters = a[6].text();
  return Variant(bar(a, &parameters));
}

Variant AdminPager::ShowPageParamter(Args a) {
  c_.write(ShowPagePara(a).str());
  return {};
}

}  // namespace qw::common
