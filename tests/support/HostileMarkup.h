// HostileMarkup: one piece of markup as an administrator might type it into
// an article, a picture group, a download or an announcement: ordinary
// markup (paragraph, bold, picture, link, table) beside a script element, a
// picture's error handler and a script address; and the same markup as the
// content cleaner writes it. Written without quotes, as the saves that drop
// quotes store it.
#pragma once

#include <string>
#include <string_view>

namespace qw::test {

inline constexpr const char* kHostileMarkup =
    "<p>正文<b>粗体</b></p><script>alert(1)</script><img src=/UpFiles/a.gif onerror=alert(2)>"
    "<a href=javascript:alert(3)>甲</a><a href=http://h.example/>乙</a><table><tr><td>格</td></tr></table>";
inline constexpr const char* kCleanedMarkup =
    "<p>正文<b>粗体</b></p><img src=\"/UpFiles/a.gif\">"
    "<a>甲</a><a href=\"http://h.example/\">乙</a><table><tbody><tr><td>格</td></tr></tbody></table>";

// Markup that ran script past earlier cleaners or that the published corpora
// of mutation attacks list, by family: foreign content left at </p> or
// </br>, raw text a parser ends elsewhere, markup the page builder changes
// after the cleaner ([NextPage], labels, the site's address), addresses
// with entities, blanks and control characters, backticks and unquoted
// values, nested forms, select and option, table foster-parenting, style
// sheets from elsewhere. "PAYLOAD" stands where the script goes (a script
// without blanks, quotes or ">"), "SITE/" for the site's address,
// "ELSEWHERE/" for another origin's.
inline constexpr const char* kHostileForms[] = {
    "<svg></p><style><!--</style><img src=1 onerror=PAYLOAD>-->",
    "<svg></br><style><!--</style><img src=1 onerror=PAYLOAD>-->",
    "<math></p><style><!--</style><img src=1 onerror=PAYLOAD>-->",
    "<math></br><style><!--</style><img src=1 onerror=PAYLOAD>-->",
    "<math><mtext><mglyph><style><img src=x onerror=PAYLOAD>",
    "<form><math><mtext></form><form><mglyph><style></math><img src onerror=PAYLOAD>",
    "<math><mi><mglyph><svg><mtext><textarea><path id=\"</textarea><img onerror=PAYLOAD src=1>\">",
    "<svg><foreignObject><p><img src=x onerror=PAYLOAD></p></foreignObject></svg>",
    "<svg><a><animate attributeName=href values=javascript:PAYLOAD /><text y=20>t</text></a></svg>",
    "<iframe src=\"\x01javascript:PAYLOAD\"></iframe>",
    "<a href=\"\x1fjavascript:PAYLOAD\" id=go>x</a>",
    "<form action=\"\x0bjavascript:PAYLOAD\"><input type=submit id=go></form>",
    "<a href=\"&#1;javascript:PAYLOAD\">x</a><iframe src=\"&#31;javascript:PAYLOAD\"></iframe>",
    "<textarea>[NextPage]<img src=x onerror=PAYLOAD></textarea>",
    "<!--[NextPage]<img src=x onerror=PAYLOAD>-->",
    "<textarea>{$GetWriteComment}<img src=x onerror=PAYLOAD></textarea>",
    "<textarea><SITE/textarea><img src=x onerror=PAYLOAD></textarea>",
    "<a title=\"[NextPage]\" href=x>a</a><img src=x onerror=PAYLOAD>",
    "<img alt=\"{$GetWriteComment}<img src=x onerror=PAYLOAD>\" src=x>",
    "<p title=\"SITE/\"><img src=x onerror=PAYLOAD>\">t</p>",
    "<noscript><p title=\"</noscript><img src=x onerror=PAYLOAD>\"></noscript>",
    "<style><img src=x onerror=PAYLOAD></style>",
    "<title><img src=x onerror=PAYLOAD></title>",
    "<iframe><img src=x onerror=PAYLOAD></iframe>",
    "<noembed><img src=x onerror=PAYLOAD></noembed>",
    "<noframes><img src=x onerror=PAYLOAD></noframes>",
    "<xmp><img src=x onerror=PAYLOAD></xmp>",
    "<template><img src=x onerror=PAYLOAD></template>",
    "<plaintext><img src=x onerror=PAYLOAD>",
    "<<script></script>script>PAYLOAD</script>",
    "<!--><img src=x onerror=PAYLOAD>-->",
    "<?xml ?><img src=x onerror=PAYLOAD?>",
    "<svg><![CDATA[><img src=x onerror=PAYLOAD>]]></svg>",
    "<a href=\"&#106;avascript:PAYLOAD\">a</a><a href=\"&#x6A;avascript&colon;PAYLOAD\">b</a>"
    "<a href=\"jav&Tab;ascript:PAYLOAD\">c</a><a href=\" java&#10;script:PAYLOAD\">d</a>",
    "<a href=`javascript:PAYLOAD`>b</a><img src=`x`onerror=PAYLOAD>",
    "<img src=x onerror=PAYLOAD//",
    "<form><form><input formaction=javascript:PAYLOAD type=submit><button formaction=javascript:PAYLOAD>b</button>",
    "<select><option>a<img src=x onerror=PAYLOAD></option></select>",
    "<select><template><img src=x onerror=PAYLOAD></template></select>",
    "<table><img src=x onerror=PAYLOAD><style><img src=x onerror=PAYLOAD></style><tr><td>c</table>",
    "<object data=javascript:PAYLOAD></object><embed src=javascript:PAYLOAD>",
    "<div style=\"background:url(javascript:PAYLOAD);width:expression(PAYLOAD)\">s</div>",
    "<link rel=stylesheet href=ELSEWHERE/x.css><base href=javascript:/><meta http-equiv=refresh "
    "content=0;url=javascript:PAYLOAD>",
    "<script>PAYLOAD</script><img src=x onerror=PAYLOAD><body onload=PAYLOAD>",
};

// `form` with its placeholders filled.
inline std::string hostileMarkup(std::string_view form, std::string_view payload, std::string_view site,
                                 std::string_view elsewhere = "http://127.0.0.1:9/") {
  std::string out;
  for (size_t at = 0; at < form.size();) {
    if (form.substr(at, 7) == "PAYLOAD") {
      out += payload;
      at += 7;
    } else if (form.substr(at, 5) == "SITE/") {
      out += site;
      at += 5;
    } else if (form.substr(at, 10) == "ELSEWHERE/") {
      out += elsewhere;
      at += 10;
    } else {
      out += form[at++];
    }
  }
  return out;
}

}  // namespace qw::test
