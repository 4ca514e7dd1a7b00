/*
 * Picks out of markup the address attributes that would run script. scriptAddresses() finds
 * candidate values with one pattern, and runsScript() undoes the character references through
 * unescaped() and compares the scheme. The value is returned as written, less its quotes.
 */
#include "tests/support/ScriptAddresses.h"

#include <cctype>
#include <regex>

namespace qw::test {

namespace {

// The value with "&#NN;", "&#xNN;" and the few named references a browser
// takes in an address undone.
std::string unescaped(const std::string& v) {
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i] != '&') {
      out += v[i];
      continue;
    }
    size_t semi = v.find(';', i);
    std::string ref = semi == std::string::npos ? "" : v.substr(i + 1, semi - i - 1);
    long cp = -1;
    if (ref.size() > 1 && ref[0] == '#') {
      const bool hex = ref[1] == 'x' || ref[1] == 'X';
      try {
        cp = std::stol(ref.substr(hex ? 2 : 1), nullptr, hex ? 16 : 10);
      } catch (...) {
        cp = -1;
      }
    } else if (ref == "colon") {
      cp = ':';
    } else if (ref == "Tab") {
      cp = '\t';
    } else if (ref == "NewLine") {
      cp = '\n';
    } else if (ref == "amp") {
      cp = '&';
    }
    // Both schemes are plain ASCII, so a reference beyond 0x7F, like a malformed or unknown one,
    // keeps its "&" and the scan goes on with the next character.
    if (cp < 0 || cp > 0x7F) {
      out += v[i];
      continue;
    }
    out += static_cast<char>(cp);
    // cp is set only when a semicolon was found, so semi is a real position here.
    i = semi;
  }
  return out;
}

bool runsScript(const std::string& value) {
  std::string scheme;
  for (char c : unescaped(value)) {
    unsigned char u = static_cast<unsigned char>(c);
    // This is how "java&#10;script:" comes to be read as "javascript:".
    if (u <= 0x20 || u == 0x7F) continue;
    if (c == ':') break;
    scheme += static_cast<char>(std::tolower(u));
    // "javascript" has 10 letters, so an eleventh rules out both schemes.
    if (scheme.size() > 10) break;
  }
  return scheme == "javascript" || scheme == "vbscript";
}

}  // namespace

std::vector<std::string> scriptAddresses(std::string_view html) {
  // The character required before the name keeps "data-src" from counting as "src".
  static const std::regex attribute(R"re((?:^|[\s"'/])(?:href|src|action|formaction|background)\s*=\s*("[^"]*"|'[^']*'|[^\s>]+))re",
                                    std::regex::icase);
  std::vector<std::string> found;
  const std::string text(html);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), attribute); it != std::sregex_iterator(); ++it) {
    std::string value = (*it)[1].str();
    if (!value.empty() && (value.front() == '"' || value.front() == '\''))
      value = value.substr(1, value.size() - 2);
    if (runsScript(value)) found.push_back(value);
  }
  return found;
}

}  // namespace qw::test
