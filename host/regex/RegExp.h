// RegExp: the regular-expression object ("VBScript.RegExp").
//
// Members: Pattern, IgnoreCase, Global, MultiLine (properties), Test(text),
// Execute(text) -> MatchCollection, Replace(text, replacement). Components
// written in C++ may create it directly and use the native API below.
//
// Rules it keeps (the pattern dialect is described in Pattern.h):
// - Global false: Execute and Replace see the first match only.
// - Replacement tokens: $1..$99 (two digits when that group exists, else
//   one), $0 and $& the whole match, $` the text before it, $' the text
//   after it, $$ a dollar; any other "$" is literal, as is a reference to a
//   group the pattern does not have. A group that did not take part gives "".
// - FirstIndex and Length count characters (code points).
// - Text that is not valid UTF-8 is searched with each bad byte read as
//   U+FFFD; Null text is searched as "".
// - A pattern that does not compile raises kSyntaxError (5017) with the
//   reason and the character position; a runaway match raises kTooComplex.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "host/com/Dispatch.h"
#include "host/regex/MatchCollection.h"
#include "host/regex/Pattern.h"

namespace qw::regex {

class RegExp : public Dispatch {
 public:
  RegExp() = default;
  explicit RegExp(std::string pattern, bool ignoreCase = false, bool global = false,
                  bool multiLine = false)
      : pattern_(std::move(pattern)), ignoreCase_(ignoreCase), global_(global), multiLine_(multiLine) {}

  const MemberTable& members() const override;
  std::string_view className() const override { return "RegExp"; }

  const std::string& pattern() const { return pattern_; }
  bool ignoreCase() const { return ignoreCase_; }
  bool global() const { return global_; }
  bool multiLine() const { return multiLine_; }
  void setPattern(std::string p) { pattern_ = std::move(p); compiled_.reset(); }
  void setIgnoreCase(bool b) { ignoreCase_ = b; compiled_.reset(); }
  void setGlobal(bool b) { global_ = b; }
  void setMultiLine(bool b) { multiLine_ = b; compiled_.reset(); }

  bool test(std::string_view text);
  MatchList matches(std::string_view text);
  std::shared_ptr<MatchCollection> execute(std::string_view text);
  std::string replace(std::string_view text, std::string_view replacement);

 private:
  const Pattern& compiled();

  Variant GetPattern(Args) { return pattern_; }
  Variant PutPattern(Args a) { setPattern(a[0].text()); return {}; }
  Variant GetIgnoreCase(Args) { return ignoreCase_; }
  Variant PutIgnoreCase(Args a) { setIgnoreCase(a[0].boolean()); return {}; }
  Variant GetGlobal(Args) { return global_; }
  Variant PutGlobal(Args a) { setGlobal(a[0].boolean()); return {}; }
  Variant GetMultiLine(Args) { return multiLine_; }
  Variant PutMultiLine(Args a) { setMultiLine(a[0].boolean()); return {}; }
  Variant Test(Args a);
  Variant Execute(Args a);
  Variant Replace(Args a);

  std::string pattern_;
  bool ignoreCase_ = false;
  bool global_ = false;
  bool multiLine_ = false;
  std::shared_ptr<const Pattern> compiled_;
};

}  // namespace qw::regex
