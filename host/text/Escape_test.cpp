/*
 * Checks the escapers and the URL decoder against literal expected strings, mostly through tables
 * of input and output pairs. Several inputs sit on a boundary, such as mixed line endings,
 * near-miss schemes and escapes cut short. Expected bytes are spelled in hex where the charset
 * matters.
 */
#include <gtest/gtest.h>

#include "host/text/Escape.h"

using namespace qw::text;

TEST(Escape, Html) {
  EXPECT_EQ(htmlEncode("<a href=\"x\">Tom's & 中</a>"),
            "&lt;a href=&quot;x&quot;&gt;Tom&#39;s &amp; 中&lt;/a&gt;");
  // The line feed and tab come out as decimal entities, 10 and 9, where htmlEncode would pass them
  // through.
  EXPECT_EQ(attrEncode("a\"b\n\tc'"), "a&quot;b&#10;&#9;c&#39;");
}

TEST(Escape, TextWithItsLines) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"a\r\nb", "a<br>b"},          {"a\nb\rc", "a<br>b<br>c"}, {"a\r\n\r\nb", "a<br><br>b"},
               {"a\n\rb", "a<br><br>b"},      {"<b>&\"'\r", "&lt;b&gt;&amp;&quot;&#39;<br>"}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(htmlEncodeLines(c.in), c.out) << c.in;
}

// The last three rows must not become "#": an entity in the raw text isn't decoded, a slash ahead
// of the colon makes the scheme differ, and one extra letter is no match.
TEST(Escape, AddressesThatRunScriptBecomeAHash) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"http://a.cn/x?a=1&b=\"2\"", "http://a.cn/x?a=1&amp;b=&quot;2&quot;"},
      {"/UpFiles/a.gif", "/UpFiles/a.gif"},
      {"javascript:alert(1)", "#"},
      {" JavaScript:alert(1)", "#"},
      {"java\tscript:alert(1)", "#"},
      {"\x01vbscript:msgbox(1)", "#"},
      {"&#106;avascript:alert(1)", "&amp;#106;avascript:alert(1)"},
      {"x/javascript:alert(1)", "x/javascript:alert(1)"},
      {"javascripts:x", "javascripts:x"},
  };
  for (const auto& c : cases) EXPECT_EQ(addressEncode(c.in), c.out) << c.in;
  // The rule alone, for an address that goes into script.
  EXPECT_EQ(scriptlessAddress(" JavaScript:alert(1)"), "#");
  EXPECT_EQ(scriptlessAddress("http://a.cn/x?a=1&b='2'"), "http://a.cn/x?a=1&b='2'");
}

TEST(Escape, JavaScript) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"it's \"x\"", "it\\'s \\\"x\\\""},
      {"</script><script>", "\\x3C/script\\x3E\\x3Cscript\\x3E"},
      {"a\\b", "a\\\\b"},
      {"l1\r\nl2", "l1\\r\\nl2"},
      {"x\xE2\x80\xA8y\xE2\x80\xA9z", "x\\u2028y\\u2029z"},
      {"a&b\x01", "a\\x26b\\x01"},
      {"中文", "中文"},
  };
  for (const auto& c : cases) EXPECT_EQ(jsEncode(c.in), c.out) << c.in;
  // An address keeps its query separators; everything else is escaped.
  EXPECT_EQ(jsUrlEncode("a.asp?x=1&y='</script>'&"), "a.asp?x=1&y=\\'\\x3C/script\\x3E\\'&");
}

TEST(Escape, UrlEncodeUsesCodePageBytes) {
  // The same "中" takes two escapes here and three in the UTF-8 form below, which also writes a
  // blank as "%20" and keeps "-", "." and "_".
  EXPECT_EQ(urlEncode("中文 a-b.c_1"), "%D6%D0%CE%C4+a%2Db%2Ec%5F1");
  EXPECT_EQ(urlEncode("a=1&b=/?"), "a%3D1%26b%3D%2F%3F");
  EXPECT_EQ(urlEncodeUtf8("中 a-b.c_~"), "%E4%B8%AD%20a-b.c_~");
}

TEST(Escape, UrlDecode) {
  std::string out;
  // Hex digits are accepted in either case, and an escaped plus stays a plus while a bare one
  // becomes a blank.
  EXPECT_TRUE(urlDecodeBytes("%D6%d0+a%2B", out));
  EXPECT_EQ(out, "\xD6\xD0 a+");
  EXPECT_TRUE(urlDecodeBytes("a+b", out, false));
  EXPECT_EQ(out, "a+b");
  // Three bad escapes: no digit after the "%", a bad second digit, and the end of the text.
  // Decoding carries on past each, so the plus between them still turns into a blank.
  EXPECT_FALSE(urlDecodeBytes("100%+%4x%4", out));
  EXPECT_EQ(out, "100% %4x%4");
}
