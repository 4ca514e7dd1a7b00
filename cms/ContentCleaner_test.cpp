#include "cms/ContentCleaner.h"

#include <gtest/gtest.h>

using qw::cms::ContentCleaner;

namespace {

TEST(ContentCleanerTest, RemovesWhatRunsScriptAndKeepsEveryOtherByte) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"<p>甲</p><script>\nalert(1)\n</script><p>乙</p>", "<p>甲</p><p>乙</p>"},
      {"<img src=x onerror=alert(1)>", "<img src=x >"},
      {"<IMG SRC=x ONERROR='alert(1)' alt=a>", "<IMG SRC=x  alt=a>"},
      {"<iframe srcdoc=\"<script>alert(1)</script>\"></iframe>", "<iframe ></iframe>"},
      {"<a href=\"&#106avascript:alert(1)\">x</a>", "<a >x</a>"},
      {"<a href=\" java\tscript:alert(1)\">x</a>", "<a >x</a>"},
      {"<a href=vbscript:x>y</a>", "<a >y</a>"},
      {"<base href=http://evil/><p>x</p>", "<p>x</p>"},
      {"<meta http-equiv=refresh content=0;url=http://evil/>x", "x"},
      {"<img src=\"data:image/gif;base64,R0lG\"><a href=\"data:text/html,x\">d</a>",
       "<img src=\"data:image/gif;base64,R0lG\"><a >d</a>"},
      {"<svg><script>alert(1)</script></svg>", "<svg></svg>"},
      {"<font color=red onmouseover=alert(6)>红</font>", "<font color=red >红</font>"},
      {"<p class=a>正常 &amp; 内容</p><table><tr><td>1</td></tr></table>",
       "<p class=a>正常 &amp; 内容</p><table><tr><td>1</td></tr></table>"},
      {"<script>never closed", ""},
      {"<img src=x onerror=alert(1) onerror=alert(2)>", "<img src=x  >"},
      {"<<script></script>script>alert(1)</script>", ""},
      {"a<noscript><p title=\"</noscript><img src=x onerror=alert(1)>\"></noscript>b", "a<img src=x >\"></noscript>b"},
      {"<p>a</p><noscript>开启脚本</noscript><p>b</p>", "<p>a</p><p>b</p>"},
      {"x<noscript><table><tr><td>甲</td></tr></table></noscript>y", "xy"},
      {"<noscript><p title=\"</noscript><img src=x onerror=alert(1)>\">", "<img src=x >\">"},
      {"<select><option>甲<img src=x onerror=alert(1)></option></select>", "<select><option></option></select>"},
      {"<p>x</p><body onload=alert(1)>y", "<p>x</p>y"},
      {"<svg><a><animate attributeName=href values=\"x;javascript:alert(1)\"/><text>t</text></a></svg>",
       "<svg><a><text>t</text></a></svg>"},
      {"<!DOCTYPE html>\n<textarea><img src=x></textarea> a < b <3", "<!DOCTYPE html>\n<textarea><img src=x></textarea> a < b <3"},
  };
  for (const Case& c : cases) EXPECT_EQ(ContentCleaner::clean(c.in), c.out) << c.in;
}

}  // namespace
