// Pattern: one compiled regular expression with the original language's
// meaning, shared by every user of the same text and flags.
//
// Rules it keeps:
// - "." matches anything but a line feed (a carriage return is an ordinary
//   character); "^"/"$" match at line feeds only in multi-line mode, and
//   without it "$" matches only at the very end of the text.
// - Script-style escapes: \uhhhh and \xhh, "[]" matches nothing and "[^]"
//   anything, a back reference to a group that did not take part matches "".
// - A pattern compiles once per process (per pattern text and flags); the
//   JIT stack and match data live per thread, so matching takes no lock.
// - Subjects must be valid UTF-8 (see RegexText.h): matching skips PCRE2's
//   own check. A runaway match stops at a match limit and raises, it never
//   hangs the request.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct pcre2_real_code_8;

namespace qw::regex {

// Error numbers raised by the regular-expression object.
constexpr long kSyntaxError = 5017;  // pattern does not compile
constexpr long kTooComplex = 5;      // match limit reached

class Pattern {
 public:
  // Byte offsets of the groups of one match: begin(0)/end(0) is the whole
  // match. An unmatched group has begin == npos.
  class Groups {
   public:
    Groups(const size_t* ovector, int count) : ov_(ovector), count_(count) {}
    int count() const { return count_; }  // groups including group 0
    size_t begin(int i) const { return ov_[2 * i]; }
    size_t end(int i) const { return ov_[2 * i + 1]; }
    bool matched(int i) const { return ov_[2 * i] != npos; }
    static constexpr size_t npos = ~size_t(0);

   private:
    const size_t* ov_;
    int count_;
  };
  // Called per match; return false to stop.
  using Visitor = std::function<bool(const Groups&)>;

  // The compiled pattern for `text` and flags, from the cache or compiled
  // now. Raises kSyntaxError with PCRE2's message and the character offset.
  static std::shared_ptr<const Pattern> get(std::string_view text, bool ignoreCase, bool multiLine);

  ~Pattern();
  Pattern(const Pattern&) = delete;
  Pattern& operator=(const Pattern&) = delete;

  // Capture groups in the pattern (not counting the whole match).
  int captureCount() const { return captures_; }

  // Visits the matches of `subject` (valid UTF-8) from left to right: the
  // first only, or all. After an empty match the search goes on one
  // character further, as the original language does. Returns the number of
  // matches visited.
  size_t scan(std::string_view subject, bool all, const Visitor& visit) const;

 private:
  Pattern(pcre2_real_code_8* code, int captures) : code_(code), captures_(captures) {}

  pcre2_real_code_8* code_;
  int captures_;
};

}  // namespace qw::regex
