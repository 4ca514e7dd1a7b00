#define PCRE2_CODE_UNIT_WIDTH 8
#include "host/regex/Pattern.h"

#include <pcre2.h>

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "host/core/Error.h"
#include "host/regex/RegexText.h"

namespace qw::regex {

namespace {

// Enough for any real page pattern; a catastrophic one hits it within a
// fraction of a second.
constexpr uint32_t kMatchLimit = 20'000'000;
constexpr uint32_t kDepthLimit = 1'000'000;
constexpr uint32_t kHeapLimitKiB = 256 * 1024;
// Lazy loops over alternations (`((.|\n)*?)`) need a frame per character:
// the default 32 KB stack fails at about 10 KB of text. The stack grows on
// demand up to the maximum, so a large ceiling costs only address space.
constexpr size_t kJitStackStart = 32 * 1024;
constexpr size_t kJitStackMax = 64 * 1024 * 1024;
constexpr size_t kCacheMax = 512;

// Per-thread match resources: a JIT stack, a match context that uses it and
// carries the limits, and match data that grows to the widest pattern seen.
struct ThreadMatcher {
  pcre2_jit_stack* stack = nullptr;
  pcre2_match_context* context = nullptr;
  pcre2_match_data* data = nullptr;
  uint32_t pairs = 0;
  bool busy = false;

  ThreadMatcher() {
    context = pcre2_match_context_create(nullptr);
    stack = pcre2_jit_stack_create(kJitStackStart, kJitStackMax, nullptr);
    if (stack) pcre2_jit_stack_assign(context, nullptr, stack);
    pcre2_set_match_limit(context, kMatchLimit);
    pcre2_set_depth_limit(context, kDepthLimit);
    pcre2_set_heap_limit(context, kHeapLimitKiB);
  }
  ~ThreadMatcher() {
    pcre2_match_data_free(data);
    pcre2_match_context_free(context);
    pcre2_jit_stack_free(stack);
  }
  pcre2_match_data* dataFor(uint32_t need) {
    if (need > pairs) {
      pcre2_match_data_free(data);
      pairs = std::max<uint32_t>(need, 16);
      data = pcre2_match_data_create(pairs, nullptr);
      if (!data) {
        pairs = 0;
        raise(err::OutOfMemory, "Out of memory");
      }
    }
    return data;
  }
};

ThreadMatcher& threadMatcher() {
  thread_local ThreadMatcher m;
  return m;
}

std::string pcreMessage(int code) {
  PCRE2_UCHAR buf[256];
  int n = pcre2_get_error_message(code, buf, sizeof buf);
  return n < 0 ? "error " + std::to_string(code) : std::string(reinterpret_cast<char*>(buf), n);
}

[[noreturn]] void raiseMatchFailure(int rc) {
  switch (rc) {
    case PCRE2_ERROR_MATCHLIMIT:
    case PCRE2_ERROR_DEPTHLIMIT:
    case PCRE2_ERROR_HEAPLIMIT:
    case PCRE2_ERROR_JIT_STACKLIMIT:
      raise(kTooComplex, "Regular expression too complex for this text (" + pcreMessage(rc) + ")",
            "RegExp");
    default:
      raise(err::General, "Regular expression match failed: " + pcreMessage(rc), "RegExp");
  }
}

struct Cache {
  std::mutex mu;
  std::unordered_map<std::string, std::shared_ptr<const Pattern>> map;
};
Cache& cache() {
  static Cache* c = new Cache;  // never destroyed: patterns may be used at exit
  return *c;
}

}  // namespace

Pattern::~Pattern() { pcre2_code_free(code_); }

std::shared_ptr<const Pattern> Pattern::get(std::string_view text, bool ignoreCase, bool multiLine) {
  std::string key;
  key.reserve(text.size() + 2);
  key += ignoreCase ? 'i' : '-';
  key += multiLine ? 'm' : '-';
  key += text;
  Cache& c = cache();
  {
    std::lock_guard<std::mutex> lock(c.mu);
    auto it = c.map.find(key);
    if (it != c.map.end()) return it->second;
  }

  std::string fixed;
  std::string_view pat = RegexText::ensureUtf8(text, fixed);
  uint32_t options = PCRE2_UTF | PCRE2_NO_UTF_CHECK | PCRE2_ALT_BSUX | PCRE2_ALLOW_EMPTY_CLASS |
                     PCRE2_MATCH_UNSET_BACKREF | PCRE2_NEVER_BACKSLASH_C;
  if (ignoreCase) options |= PCRE2_CASELESS;
  options |= multiLine ? PCRE2_MULTILINE : PCRE2_DOLLAR_ENDONLY;

  pcre2_compile_context* cc = pcre2_compile_context_create(nullptr);
  pcre2_set_newline(cc, PCRE2_NEWLINE_LF);
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pat.data()), pat.size(), options,
                                   &errorCode, &errorOffset, cc);
  pcre2_compile_context_free(cc);
  if (!code) {
    size_t at = RegexText::countChars(pat, 0, std::min<size_t>(errorOffset, pat.size()));
    raise(kSyntaxError,
          "Syntax error in regular expression: " + pcreMessage(errorCode) + " at character " +
              std::to_string(at) + " of '" + std::string(pat) + "'",
          "RegExp");
  }
  // Without JIT (an unsupported platform) the interpreter still works.
  pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
  uint32_t captures = 0;
  pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &captures);
  std::shared_ptr<const Pattern> p(new Pattern(code, static_cast<int>(captures)));

  std::lock_guard<std::mutex> lock(c.mu);
  if (c.map.size() >= kCacheMax) c.map.clear();  // patterns built from data: start over
  c.map.emplace(std::move(key), p);
  return p;
}

size_t Pattern::scan(std::string_view subject, bool all, const Visitor& visit) const {
  ThreadMatcher& tm = threadMatcher();
  const uint32_t pairs = static_cast<uint32_t>(captures_) + 1;
  // A visitor may itself match (a replacement that runs another pattern):
  // the nested scan then brings its own match data.
  struct Lease {
    ThreadMatcher& tm;
    pcre2_match_data* own = nullptr;
    ~Lease() {
      if (own) pcre2_match_data_free(own);
      else tm.busy = false;
    }
  } lease{tm};
  pcre2_match_data* md;
  if (tm.busy) {
    md = lease.own = pcre2_match_data_create(pairs, nullptr);
    if (!md) raise(err::OutOfMemory, "Out of memory");
  } else {
    md = tm.dataFor(pairs);
    tm.busy = true;
  }
  const auto* s = reinterpret_cast<PCRE2_SPTR>(subject.data());
  std::vector<size_t> groups(2 * pairs);
  size_t start = 0, found = 0;
  while (start <= subject.size()) {
    int rc = pcre2_match(code_, s, subject.size(), start, PCRE2_NO_UTF_CHECK, md, tm.context);
    if (rc == PCRE2_ERROR_NOMATCH) break;
    if (rc < 0) raiseMatchFailure(rc);
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md);
    std::copy(ov, ov + 2 * pairs, groups.begin());
    ++found;
    if (!visit(Groups(groups.data(), static_cast<int>(pairs)))) break;
    if (!all) break;
    // Go on where the match ended; after an empty match, one character on.
    size_t b = groups[0], e = groups[1];
    if (e > b && e > start) {
      start = e;
    } else {
      size_t at = std::max({b, e, start});
      if (at >= subject.size()) break;
      start = at + RegexText::charLength(subject, at);
    }
  }
  return found;
}

}  // namespace qw::regex
