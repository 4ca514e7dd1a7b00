// Fuzz targets: each *_fuzz.cpp file defines one with QW_FUZZ_TARGET(Name),
// whose body receives the input as bytes (`input`, a std::string_view).
//
// Built with QW_LIBFUZZER (the fuzz build, clang with libFuzzer and the
// sanitizers) the target is libFuzzer's entry point and a failed
// QW_FUZZ_CHECK aborts, so the fuzzer keeps the input as a crasher. Built
// without it (the normal build) the target registers itself by name and
// corpus_test.cpp replays every file of fuzz/corpus/<Name>/ through it; a
// failed check then throws CheckFailed. A target catches the errors its code
// may raise by contract (qw::Error); anything else escaping is a finding.
// Targets run on one thread; registration happens before main().
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qw::fuzz {

using TargetFn = void (*)(std::string_view input);

struct CheckFailed : std::logic_error {
  using std::logic_error::logic_error;
};

inline std::map<std::string, TargetFn>& targets() {
  static std::map<std::string, TargetFn> all;
  return all;
}

inline bool registerTarget(const char* name, TargetFn fn) {
  targets()[name] = fn;
  return true;
}

[[noreturn]] inline void checkFailed(const char* what, const char* file, int line) {
  std::string msg = std::string(file) + ":" + std::to_string(line) + ": check failed: " + what;
#ifdef QW_LIBFUZZER
  std::fprintf(stderr, "%s\n", msg.c_str());
  std::abort();
#else
  throw CheckFailed(msg);
#endif
}

}  // namespace qw::fuzz

#define QW_FUZZ_CHECK(cond) \
  ((cond) ? static_cast<void>(0) : ::qw::fuzz::checkFailed(#cond, __FILE__, __LINE__))

#ifdef QW_LIBFUZZER
#define QW_FUZZ_TARGET(Name)                                                    \
  static void qwFuzzBody(std::string_view input);                               \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {     \
    qwFuzzBody(std::string_view(reinterpret_cast<const char*>(data), size));    \
    return 0;                                                                   \
  }                                                                             \
  static void qwFuzzBody(std::string_view input)
#else
#define QW_FUZZ_TARGET(Name)                                                    \
  static void qwFuzzBody(std::string_view input);                               \
  [[maybe_unused]] static const bool qwFuzzRegistered =                         \
      ::qw::fuzz::registerTarget(#Name, &qwFuzzBody);                           \
  static void qwFuzzBody(std::string_view input)
#endif
