/*
 * Turns the HTML of a menu page into MenuRow values and answers questions about them. read()
 * parses the whole text with a single pattern; entry(), clickable() and disabled() then scan the
 * resulting rows. entry() returns a pointer into rows, so it holds while the MenuMarkup lives and
 * rows is unchanged.
 */
#include "tests/support/MenuMarkup.h"

#include <regex>

namespace qw::test {

namespace {

std::string unescapeAttribute(std::string s) {
  // &amp; comes last: "&amp;lt;" then ends as the text "&lt;" and is not undone a second time into
  // "<".
  const std::pair<const char*, const char*> entities[] = {
      {"&#39;", "'"}, {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
  for (const auto& [from, to] : entities)
    for (size_t at; (at = s.find(from)) != std::string::npos;) s.replace(at, std::string_view(from).size(), to);
  return s;
}

std::string unescapeScript(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 >= s.size()) {
      out += s[i];
      continue;
    }
    char c = s[++i];
    // Two digits must follow the x: "\x27" gives an apostrophe. With fewer left, the x itself is
    // kept.
    if (c == 'x' && i + 2 < s.size()) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else if (c == 'n') {
      out += '\n';
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

const MenuRow* MenuMarkup::entry(std::string_view caption) const {
  for (const MenuRow& r : rows)
    if (r.caption == caption) return &r;
  return nullptr;
}

size_t MenuMarkup::clickable() const {
  size_t n = 0;
  for (const MenuRow& r : rows) n += !r.header && !r.click.empty();
  return n;
}

size_t MenuMarkup::disabled() const {
  size_t n = 0;
  for (const MenuRow& r : rows) n += !r.header && r.disabled;
  return n;
}

MenuMarkup MenuMarkup::read(std::string_view html) {
  MenuMarkup m;
  const std::string text(html);
  // A row with tree attributes, up to the first caption span inside it.
  static const std::regex row(
      R"re(<tr AllParentID="([^"]*)" ParentID="([^"]*)"( Disabled)?>((?:(?!<tr )[\s\S])*?)<span style="cursor:default"(?: onClick="([^"]*)")?>([^<]*)</span>)re");
  // The pattern's lookahead stops at the next row tag, so a row without a caption span is skipped
  // instead of borrowing the following row's caption.
  for (std::sregex_iterator it(text.begin(), text.end(), row), end; it != end; ++it) {
    const std::smatch& x = *it;
    // A browser undoes entities before the script is parsed, so click is undone in that order.
    m.rows.push_back({.parent = x[2].str(),
                      .caption = unescapeAttribute(x[6].str()),
                      .header = x[4].str().find("ClickImgEvent(") != std::string::npos,
                      .disabled = x[3].matched,
                      .click = unescapeScript(unescapeAttribute(x[5].str()))});
  }
  m.disabledWhole = text.find("getElementsByTagName('TD')") != std::string::npos;
  return m;
}

}  // namespace qw::test
