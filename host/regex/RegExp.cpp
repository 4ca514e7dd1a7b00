/*
 * Carries out Test, Execute and Replace as scans of a compiled Pattern. The late-bound methods
 * view their arguments as text and call the C++ methods below, which first make the text valid
 * UTF-8, as Pattern::scan requires. The work is then done in a callback per match. Offsets given
 * to the callback are bytes of that checked text, so slices must be cut from it and not from the
 * caller's string.
 */
#include "host/regex/RegExp.h"

#include <algorithm>
#include <vector>

#include "host/regex/RegexText.h"

namespace qw::regex {

namespace {

// A replacement text parsed once: literal runs and references.
struct Piece {
  enum Kind { Literal, Group, Before, After } kind;
  std::string text;  // Literal
  int group = 0;     // Group (0 = whole match)
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads left to right, and a "$" that starts no known reference stays as text. The capture count
// decides how digits are read, so the pattern must be compiled first.
std::vector<Piece> parseReplacement(std::string_view r, int captures) {
  std::vector<Piece> out;
  auto literal = [&](std::string_view s) {
    // Joins neighbouring literals into one piece, so plain text costs one append per match.
    if (out.empty() || out.back().kind != Piece::Literal) out.push_back({Piece::Literal, {}, 0});
    out.back().text += s;
  };
  for (size_t i = 0; i < r.size(); ++i) {
    if (r[i] != '$' || i + 1 == r.size()) {
      literal(r.substr(i, 1));
      continue;
    }
    char c = r[i + 1];
    if (c == '$') {
      literal("$");
      ++i;
    } else if (c == '&') {
      out.push_back({Piece::Group, {}, 0});
      ++i;
    } else if (c == '`') {
      out.push_back({Piece::Before, {}, 0});
      ++i;
    } else if (c == '\'') {
      out.push_back({Piece::After, {}, 0});
      ++i;
    } else if (isDigit(c)) {
      int one = c - '0';
      bool hasTwo = i + 2 < r.size() && isDigit(r[i + 2]);
      int two = hasTwo ? one * 10 + (r[i + 2] - '0') : -1;
      // Two digits win if such a group exists. With 12 captures "$12" is group 12; with 3 it is
      // group 1 followed by the text "2". "$01" is group 1, and "$0" falls to the next branch as
      // the whole match.
      if (hasTwo && two >= 1 && two <= captures) {
        out.push_back({Piece::Group, {}, two});
        i += 2;
      } else if (one <= captures) {
        out.push_back({Piece::Group, {}, one});
        ++i;
      } else {
        // Only the "$" is used up. The digit is read in the next round, so "$5" with two captures
        // stays "$5".
        literal("$");
      }
    } else {
      literal("$");
    }
  }
  return out;
}

// Walks the matches of a pattern and keeps the running character count, so
// that converting byte offsets to character positions costs one pass.
class CharCounter {
 public:
  explicit CharCounter(std::string_view s) : s_(s) {}
  size_t at(size_t byte) {
    // The count only runs forward, so an earlier offset starts again from zero.
    if (byte < byte_) {
      byte_ = 0;
      chars_ = 0;
    }
    chars_ += RegexText::countChars(s_, byte_, byte);
    byte_ = byte;
    return chars_;
  }

 private:
  std::string_view s_;
  size_t byte_ = 0, chars_ = 0;
};

// The text of an argument without copying it when it already is text.
std::string_view textOf(const Variant& v, std::string& storage) {
  // The view points into the Variant or into storage, so both must outlive it. That is why the
  // callers declare their strings first.
  if (const std::string* s = v.stringPtr()) return *s;
  storage = v.text();
  return storage;
}

}  // namespace

Variant RegExp::Test(Args a) {
  std::string t;
  return test(textOf(a[0], t));
}

Variant RegExp::Execute(Args a) {
  std::string t;
  return execute(textOf(a[0], t));
}

Variant RegExp::Replace(Args a) {
  std::string t, r;
  return replace(textOf(a[0], t), textOf(a[1], r));
}

const MemberTable& RegExp::members() const {
  using M = Members<RegExp>;
  static const MemberTable t{
      M::get("Pattern", &RegExp::GetPattern),
      M::put("Pattern", &RegExp::PutPattern),
      M::get("IgnoreCase", &RegExp::GetIgnoreCase),
      M::put("IgnoreCase", &RegExp::PutIgnoreCase),
      M::get("Global", &RegExp::GetGlobal),
      M::put("Global", &RegExp::PutGlobal),
      M::get("MultiLine", &RegExp::GetMultiLine),
      M::put("MultiLine", &RegExp::PutMultiLine),
      // The texts are only read: no by-value copy of a page-sized argument.
      M::method("Test", &RegExp::Test, 1),
      M::method("Execute", &RegExp::Execute, 1),
      M::method("Replace", &RegExp::Replace, 2),
  };
  return t;
}

// Compiles at first use and keeps the result in compiled_. A pattern with a syntax error raises
// from here.
const Pattern& RegExp::compiled() {
  if (!compiled_) compiled_ = Pattern::get(pattern_, ignoreCase_, multiLine_);
  return *compiled_;
}

bool RegExp::test(std::string_view text) {
  std::string fixed;
  std::string_view s = RegexText::ensureUtf8(text, fixed);
  // Returning false stops the scan, but scan counts a match before visiting it, so a hit still
  // gives 1.
  return compiled().scan(s, false, [](const Pattern::Groups&) { return false; }) > 0;
}

MatchList RegExp::matches(std::string_view text) {
  std::string fixed;
  std::string_view s = RegexText::ensureUtf8(text, fixed);
  MatchList out;
  CharCounter chars(s);
  compiled().scan(s, global_, [&](const Pattern::Groups& g) {
    MatchInfo m;
    m.value.assign(s.substr(g.begin(0), g.end(0) - g.begin(0)));
    size_t first = chars.at(g.begin(0));
    m.firstIndex = static_cast<long>(first);
    m.length = static_cast<long>(RegexText::countChars(s, g.begin(0), g.end(0)));
    // New entries start out Empty and only groups that took part are filled in, which keeps a
    // missing group apart from one that matched "".
    m.subMatches.resize(static_cast<size_t>(g.count() - 1));
    for (int i = 1; i < g.count(); ++i) {
      if (g.matched(i)) m.subMatches[i - 1] = Variant(s.substr(g.begin(i), g.end(i) - g.begin(i)));
    }
    out.push_back(std::move(m));
    return true;
  });
  return out;
}

std::shared_ptr<MatchCollection> RegExp::execute(std::string_view text) {
  return std::make_shared<MatchCollection>(matches(text));
}

// Builds the result by copying the gaps between matches and putting the pieces in place of each
// match. Without Global only the first match is replaced.
std::string RegExp::replace(std::string_view text, std::string_view replacement) {
  std::string fixedText, fixedRepl;
  std::string_view s = RegexText::ensureUtf8(text, fixedText);
  std::string_view r = RegexText::ensureUtf8(replacement, fixedRepl);
  const Pattern& p = compiled();
  std::vector<Piece> pieces = parseReplacement(r, p.captureCount());
  std::string out;
  out.reserve(s.size());
  size_t done = 0;
  p.scan(s, global_, [&](const Pattern::Groups& g) {
    // Keeps done <= b <= e. Otherwise b - done could wrap around and text could be copied twice.
    size_t b = std::max(g.begin(0), done), e = std::max(g.end(0), b);  // \K can reorder them
    out.append(s.substr(done, b - done));
    for (const Piece& piece : pieces) {
      switch (piece.kind) {
        case Piece::Literal: out += piece.text; break;
        // Taken from the searched text, not from the output so far: replacing "b" in "abc" with
        // "$`" gives "aac".
        case Piece::Before: out.append(s.substr(0, b)); break;
        case Piece::After: out.append(s.substr(e)); break;
        case Piece::Group:
          // A group that took no part has no valid offsets and adds nothing.
          if (g.matched(piece.group))
            out.append(s.substr(g.begin(piece.group), g.end(piece.group) - g.begin(piece.group)));
          break;
      }
    }
    done = e;
    return true;
  });
  // Copies what follows the last match, or the whole text if there was none.
  out.append(s.substr(done));
  return out;
}

}  // namespace qw::regex
