/*
 * Builds the HTML of five search forms as strings: two for the whole site and one for each of
 * three channels. siteForm and channelSearch append indented lines to a local string, and the
 * Variant methods wrap the result and ignore their arguments. The site address and the channel's
 * folder options come from the Refresh object, which is held by reference and must outlive this
 * one.
 */
#include "common/generator/SearchForms.h"

#include <cassert>

#include "common/generator/Refresh.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

// blanks has to be zero or more: it is cast to size_t, where a negative count would become huge.
void line(std::string& out, int blanks, std::string_view text) {
  out.append(static_cast<size_t>(blanks), ' ');
  out.append(text);
  out += "\r\n";
}

constexpr std::string_view kKeyWord =
    "<input name=\"KeyWord\" type=\"text\" value=\"关键字\" onfocus=\"this.select();\"/>";

}  // namespace

// The two site searches: the same form around their own first cell lines.
std::string SearchForms::siteForm(bool channels) {
  std::string out;
  line(out, 0, "<table width=\"98%\" border=\"0\" align=\"center\">");
  // "Search.asp" follows the site address directly, so siteDomain() has to end with its slash.
  line(out, 0,
       "<form accept-charset=\"GB18030\" id=\"SearchForm\" name=\"SearchForm\" method=\"Get\" action=\"" + text::addressEncode(r_.siteDomain()) +
           "Search.asp\">");
  line(out, 3, "<tr>");
  if (channels) {
    // Each radio's caption follows its tag, so 全部, at the start of the next line, belongs to value
    // 0, the checked one. The short form leaves this group out and sends no ChannelID.
    line(out, 5, "<td align=\"center\"><input name=\"ChannelID\" type=\"radio\" value=\"0\" checked=\"checked\">");
    line(out, 5, "全部<input name=\"ChannelID\" type=\"radio\" value=\"1\">");
    line(out, 6, "文章");
    line(out, 8, "<input type=\"radio\" value=\"2\" name=\"ChannelID\">图片");
    line(out, 8, "<input type=\"radio\" value=\"3\" name=\"ChannelID\">下载");
  } else {
    line(out, 5, "<td align=\"center\">");
  }
  line(out, 9, kKeyWord);
  line(out, 9, "<input type=\"submit\" name=\"Submit1\" value=\"搜 索\" /></td>");
  line(out, 2, "</tr>");
  line(out, 1, "</form>");
  line(out, 0, "</table>");
  return out;
}

std::string SearchForms::siteSearch() { return siteForm(true); }

std::string SearchForms::shortSearch() { return siteForm(false); }

std::string SearchForms::channelSearch(int channel) {
  assert(channel >= 1 && channel <= 3);
  struct Form {
    const char* name;
    // The position decides the SearchType that is sent: index 2, 作 者 in the article form, goes out
    // as 3.
    const char* options[4];
    const char* submit;
    // submitIndent is the full indent and is not added to indent: the picture form's button stands
    // at 10, not 12.
    int indent, submitIndent;
  };
  static constexpr Form kForms[] = {
      {"ArticleSearchForm", {"标 题", "内 容", "作 者", "录入者"}, "Submit", 0, 8},
      {"PhotoSearchForm", {"名 称", "简 介", "作 者", "录入者"}, "Submit2", 2, 10},
      {"DownSearchForm", {"名 称", "简 介", "开发商", "录入者"}, "Submit2", 2, 6},
  };
  const Form& f = kForms[channel - 1];
  int d = f.indent;  // the picture and download forms sit two blanks deeper
  std::string name = f.name, out;
  line(out, 0, "<table width=\"98%\" border=\"0\" align=\"center\">");
  line(out, d,
       "<form accept-charset=\"GB18030\" id=\"" + name + "\" name=\"" + name + "\" method=\"get\" action=\"" + text::addressEncode(r_.siteDomain()) +
           "Search.asp\">");
  line(out, 2 + d, "<tr>");
  line(out, 4 + d, "<td align=\"center\"><select name=\"SearchType\">");
  for (int i = 0; i < 4; ++i)
    line(out, 8 + d, "<option value=\"" + std::to_string(i + 1) + "\">" + f.options[i] + "</option>");
  line(out, 6 + d, "</select>");
  line(out, 8 + d, "<select name=\"ClassID\" style=\"width:150\">");
  line(out, 10 + d, "<option value=\"0\" selected=\"selected\">所有栏目</option>");
  // Appended without line(), so no indent or line end is added here. The select is still open, so
  // the tree has to consist of option elements.
  out += r_.services().folderTree("0", channel);
  line(out, 8 + d, "</select>");
  line(out, 8 + d, kKeyWord);
  line(out, 8 + d, "<input name=\"ChannelID\" value=\"" + std::to_string(channel) + "\" type=\"hidden\" />");
  line(out, f.submitIndent, std::string("<input type=\"submit\" name=\"") + f.submit + "\" value=\"搜 索\" /></td>");
  line(out, 2 + d, "</tr>");
  line(out, d, "</form>");
  line(out, 0, "</table>");
  return out;
}

Variant SearchForms::GetSearch(Args) { return Variant(siteSearch()); }
Variant SearchForms::GetShortSearch(Args) { return Variant(shortSearch()); }
Variant SearchForms::GetArticleSearch(Args) { return Variant(channelSearch(1)); }
Variant SearchForms::GetPhotoSearch(Args) { return Variant(channelSearch(2)); }
Variant SearchForms::GetDownLoadSearch(Args) { return Variant(channelSearch(3)); }

}  // namespace qw::common
