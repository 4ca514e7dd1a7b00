/*
 * Compares the text that each StoredAddress function returns with the whole expected string, so a
 * changed order or spacing fails as surely as a lost attribute.
 */
#include <gtest/gtest.h>

#include "host/text/StoredAddress.h"

using qw::text::StoredAddress;

// Every form carries the attribute that keeps the console's Referer home,
// and the address as addressEncode writes it.
TEST(StoredAddress, LinksPicturesAndWindowsLendNoReferer) {
  // The & and the quotes in this address make the escaping of href and src visible.
  const std::string console = "http://cms.test/admin/Convention/AnnounceDel.asp?AnnounceID=1&x=\"y\"";
  const struct {
    // The calls run while the table is built; script schemes must come out as #, also after a
    // blank and in mixed case, as in the last row.
    std::string written, expected;
  } cases[] = {
      {StoredAddress::href(console),
       "href=\"http://cms.test/admin/Convention/AnnounceDel.asp?AnnounceID=1&amp;x=&quot;y&quot;\" "
       "rel=\"noreferrer noopener\""},
      {StoredAddress::src(console),
       "src=\"http://cms.test/admin/Convention/AnnounceDel.asp?AnnounceID=1&amp;x=&quot;y&quot;\" "
       "referrerpolicy=\"no-referrer\""},
      {StoredAddress::link("javascript:alert(1)", "<b>站</b>", "target=\"_blank\""),
       "<a href=\"#\" rel=\"noreferrer noopener\" target=\"_blank\"><b>站</b></a>"},
      {StoredAddress::link("/a.htm", "a"), "<a href=\"/a.htm\" rel=\"noreferrer noopener\">a</a>"},
      {StoredAddress::picture("/UpFiles/a.gif", "border=\"0\""),
       "<img src=\"/UpFiles/a.gif\" referrerpolicy=\"no-referrer\" border=\"0\">"},
      {StoredAddress::picture("vbscript:x"), "<img src=\"#\" referrerpolicy=\"no-referrer\">"},
      {StoredAddress::openScript("http://a.cn/?a=1&b='2'", "new"),
       "window.open('http://a.cn/?a=1&b=\\'2\\'','new','noopener,noreferrer');"},
      {StoredAddress::openScript(" JavaScript:alert(1)", "new"), "window.open('#','new','noopener,noreferrer');"},
  };
  // EXPECT_EQ does not stop the loop.
  for (const auto& c : cases) EXPECT_EQ(c.written, c.expected);
}
