// The code-page converter and the UTF-8 helpers on any bytes: decoding
// always yields UTF-8, valid code page 936 text encodes back to bytes that
// read as the same text, valid UTF-8 survives a trip through code page 936
// (but for the Private Use characters a browser cannot read back), and the character
// helpers agree with each other.
#include <array>

#include "fuzz/FuzzTarget.h"
#include "host/text/CodePage.h"

using namespace qw;

namespace {

void checkCp936(std::string_view input) {
  std::string utf8;
  bool valid = text::fromCp936(input, utf8);
  QW_FUZZ_CHECK(text::isValidUtf8(utf8));
  // Valid text encodes back to bytes that read as the same text (the same
  // bytes but where a character has two codes: the gbk encoder's lone 0x80
  // for the euro sign, A3 A0 for the ideographic space, the old four-byte
  // codes of the 18 characters that now have two-byte ones).
  if (valid) {
    std::string again;
    QW_FUZZ_CHECK(text::fromCp936(text::toCp936(utf8), again) && again == utf8);
  }
  if (text::isValidUtf8(input)) {
    // Only Private Use characters a browser cannot read back may come back as '?'.
    std::string back;
    QW_FUZZ_CHECK(text::fromCp936(text::toCp936(input), back));
    std::u32string in = text::toCodePoints(input), out = text::toCodePoints(back);
    QW_FUZZ_CHECK(in.size() == out.size());
    for (size_t i = 0; i < in.size(); ++i)
      QW_FUZZ_CHECK(in[i] == out[i] || (out[i] == U'?' && in[i] >= 0xE000 && in[i] <= 0xF8FF));
  }
}

void checkCharacters(std::string_view input) {
  size_t n = text::charCount(input);
  QW_FUZZ_CHECK(text::charOffset(input, n) == input.size());
  QW_FUZZ_CHECK(text::charOffset(input, n + 1) == input.size());
  std::u32string cps = text::toCodePoints(input);
  QW_FUZZ_CHECK(cps.size() == n);
  std::string utf8 = text::fromCodePoints(cps);
  QW_FUZZ_CHECK(text::isValidUtf8(utf8));
  if (text::isValidUtf8(input)) QW_FUZZ_CHECK(utf8 == input);
  QW_FUZZ_CHECK(text::displayWidth(input) >= n && text::displayWidth(input) <= 2 * n);
}

// Other charsets a fetched page or a mail may name.
void checkCharsets(std::string_view input) {
  static const std::array<const char*, 8> kNames = {"utf-8", "GB2312", " gbk ", "big5", "shift_jis",
                                                    "iso-8859-1", "windows-1252", "\"euc-kr\""};
  if (input.empty()) return;
  const char* name = kNames[static_cast<unsigned char>(input[0]) % kNames.size()];
  std::string_view bytes = input.substr(1);
  std::string utf8, encoded;
  QW_FUZZ_CHECK(text::decode(bytes, name, utf8));
  QW_FUZZ_CHECK(text::isValidUtf8(utf8));
  QW_FUZZ_CHECK(text::encode(bytes, name, encoded));
}

}  // namespace

QW_FUZZ_TARGET(CodePage) {
  checkCp936(input);
  checkCharacters(input);
  checkCharsets(input);
}
