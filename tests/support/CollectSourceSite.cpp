/*
 * Answers requests with the generated pages of a small news site, and gives tests the item row
 * that describes how to cut those pages up. The constructor registers the handlers; for each
 * request, the first path segment picks a Section, which fixes the charset declared and the bytes
 * sent, and the file name picks a list, an article or a fault. Titles, texts and pictures are
 * computed from the article number alone, so a test can work out what should have been collected.
 * The helpers at the end store an item, take the next address from a refreshing page and turn an
 * address into a page request.
 */
#include "tests/support/CollectSourceSite.h"

#include <string_view>

#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/CodePage.h"
#include "host/text/Escape.h"

namespace qw::test {

namespace {

struct Section {
  const char* name;
  const char* contentType;  // the header's value
  const char* meta;         // a declaration in the page head, or ""
  bool gbkBytes;            // the body's bytes are GBK (else UTF-8)
};
// What a page declares and what it sends vary independently: "utf8" declares its charset in the
// page head only, "plain" nowhere, and "mislabel" says gbk in the header over a UTF-8 body.
const Section kSections[] = {
    {"gbk", "text/html; charset=gb2312", "", true},
    {"utf8", "text/html", "<meta charset=\"utf-8\">", false},
    {"plain", "text/html", "", false},
    {"mislabel", "text/html; charset=gbk", "", false},
    {"members", "text/html; charset=gb2312", "", true},
    {"bad", "text/html; charset=gb2312", "", true},
};

const Section* sectionOf(std::string_view path) {
  for (const Section& s : kSections) {
    // Both slashes belong to the comparison, so /gbkx/list.htm does not count as part of "gbk".
    std::string p = "/" + std::string(s.name) + "/";
    if (path.substr(0, p.size()) == p) return &s;
  }
  return nullptr;
}

// The page text is UTF-8 throughout this code; conversion to GBK happens here, once, as the last
// step.
HttpResponse page(const Section& s, const std::string& utf8, int status = 200) {
  HttpResponse r;
  r.status = status;
  r.headers = {{"Content-Type", s.contentType}};
  r.body = s.gbkBytes ? text::toCp936(utf8) : utf8;
  return r;
}

// Leaves the body element open; whatever is appended has to close it.
std::string head(const Section& s) {
  return std::string("<html><head>") + s.meta + "<title>来源网站</title></head><body>\n";
}

// A number from a path such as "art12.htm" after `prefix`.
int numberAfter(std::string_view path, std::string_view prefix) {
  // The last occurrence of the prefix counts, and reading stops at the first character that is no
  // digit: "art12_2.htm" after "art" gives 12. Without a digit the result is -1, so a real 0 stays
  // distinct.
  size_t at = path.rfind(prefix);
  if (at == std::string_view::npos) return -1;
  at += prefix.size();
  int n = 0;
  bool any = false;
  while (at < path.size() && path[at] >= '0' && path[at] <= '9') {
    n = n * 10 + (path[at++] - '0');
    any = true;
  }
  return any ? n : -1;
}

// The cookie is the one /login.asp sets after the right form.
bool loggedIn(const HttpRequest& r) { return r.cookie("member") == "ok"; }

}  // namespace

std::string CollectSourceSite::title(int k) { return "采集测试文章第" + std::to_string(k) + "篇"; }

std::string CollectSourceSite::text(int k) { return "这是第" + std::to_string(k) + "篇文章的正文，新闻中心。"; }

std::string CollectSourceSite::picture(int k) {
  // A 1x1 GIF whose palette colour carries K, so each picture differs.
  std::string g("GIF89a\x01\x00\x01\x00\x80\x00\x00", 13);
  // Low byte, then high byte: k = 300 gives 0x2C and 0x01. Numbers that differ by a multiple of
  // 65536 would share a picture.
  g += static_cast<char>(k & 0xFF);
  g += static_cast<char>((k >> 8) & 0xFF);
  g += '\x10';
  // The explicit length is needed because the bytes include zeros, at which a plain C string would
  // end.
  g += std::string("\x00\x00\x00", 3);
  g += std::string("\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b", 16);
  return g;
}

// The options must be set before install. Its handler captures `this` and reads them at each
// request, so the object has to stay where it is while the site serves.
CollectSourceSite::CollectSourceSite(Options o) : o_(o) { install(); }

// Lists the articles `first` to `first + count - 1`. An empty `next` leaves out the link to a
// following list, which ends a chain.
std::string CollectSourceSite::listPage(const std::string&, int first, int count, const std::string& next) const {
  std::string body = "<div class=list>\n<!--list-->\n";
  for (int k = first; k < first + count; ++k)
    body += "<li><a href=\"art" + std::to_string(k) + ".htm\">" + title(k) + "</a></li>\n";
  body += "<!--/list-->\n</div>\n";
  if (!next.empty()) body += "<p class=pages><a href=\"" + next + "\">下一页</a></p>\n";
  return body + "</body></html>\n";
}

// Just part 1 carries the picture and the link to a second part; part 2 repeats the title and
// marks its text as continued. The day is k % 28 + 1, so it stays within 1 to 28: article 30 is
// dated the 3rd.
std::string CollectSourceSite::article(const std::string&, int k, int part) const {
  std::string body = "<h1 class=title>" + title(k) + "</h1>\n<div class=info>作者：<span class=au>记者" +
                     std::to_string(k) + "</span> 日期：<span class=dt>2024-3-" + std::to_string(k % 28 + 1) +
                     "</span></div>\n<!--content--><p>" + text(k) + (part > 1 ? "（续）" : "") + "</p>";
  if (part == 1) body += "<p><img src=\"../pic/" + std::to_string(k) + ".gif\" border=0></p>";
  body += "<!--/content-->\n";
  // The test for a positive pagedEvery comes first, as the remainder by 0 is undefined. With
  // pagedEvery 5, articles 5 and 10 get a second part.
  if (part == 1 && o_.pagedEvery > 0 && k % o_.pagedEvery == 0)
    body += "<div class=pages><a href=\"art" + std::to_string(k) + "_2.htm\">下一页</a></div>\n";
  return body + "</body></html>\n";
}

void CollectSourceSite::install() {
  srv_.on("/pic/*", [](const HttpRequest& r) {
    const int k = numberAfter(r.path, "/pic/");
    // A name without a number, such as page.gif, is answered with HTML despite its picture
    // address; pictures.htm below relies on this.
    if (k < 0) return HttpResponse::text("not found", "text/html");
    HttpResponse resp;
    resp.headers = {{"Content-Type", "image/gif"}};
    resp.body = picture(k);
    return resp;
  });
  srv_.on("/login.asp", [](const HttpRequest& r) {
    HttpResponse resp = HttpResponse::text(text::toCp936("<html><body>欢迎</body></html>"), "text/html; charset=gb2312");
    // The body is compared as a whole, so the fields must arrive in this order and with nothing
    // added.
    if (r.method == "POST" && r.body == "user=editor&pass=secret")
      resp.setCookie("member", "ok");
    else
      resp.body = text::toCp936("<html><body>登录失败 LoginError</body></html>");
    return resp;
  });

  auto handler = [this](const HttpRequest& r) -> HttpResponse {
    const Section* s = sectionOf(r.path);
    if (!s) return HttpResponse{404, {}, "not found"};
    const std::string section = s->name;
    // Without the cookie every address of the section gives this notice with status 200, so only
    // the text shows that a login is missing.
    if (section == "members" && !loggedIn(r)) return page(*s, head(*s) + "请先登录</body></html>");
    // The 2 stands for the slashes around the section name: /gbk/art3.htm loses 5 characters and
    // leaves art3.htm.
    const std::string file = r.path.substr(section.size() + 2);
    const int per = o_.perList;
    // Neighbouring lists share `overlap` articles. With perList 10 and overlap 2, list 1 holds 1
    // to 10 and list 2 starts at (2 - 1) * 8 + 1 = 9, so 9 and 10 appear twice.
    auto firstOf = [&](int n) { return (n - 1) * (per - o_.overlap) + 1; };
    // Each named file here misbehaves in its own way. Other names fall through to the ordinary
    // routes below, so /bad/art7.htm is a normal article.
    if (section == "bad") {
      if (file == "list.htm") {
        std::string links = "<!--list-->\n";
        for (const char* a : {"art500.htm", "art404.htm", "loop.htm", "never.htm", "big.htm", "cyclic.htm",
                              "brokennext.htm", "script.htm", "pictures.htm"})
          links += std::string("<li><a href=\"") + a + "\">x</a></li>\n";
        return page(*s, head(*s) + links + "<!--/list--></body></html>");
      }
      // The body is a complete article, so only the status tells that the page must not be taken;
      // art404.htm works the same way.
      if (file == "art500.htm") return page(*s, head(*s) + article(section, 500, 1), 500);
      if (file == "art404.htm") return page(*s, head(*s) + article(section, 404, 1), 404);
      if (file == "loop.htm") return HttpResponse::redirect("/bad/loop.htm");
      if (file == "never.htm") {
        HttpResponse hold;
        hold.neverAnswer = true;
        return hold;
      }
      // The padding follows the closing html tag: the article is whole, but the body exceeds
      // 200,000 bytes.
      if (file == "big.htm") return page(*s, head(*s) + article(section, 7, 1) + std::string(200000, ' '));
      // The next-page link leads back to the page itself, so following it blindly would never end.
      if (file == "cyclic.htm")
        return page(*s, head(*s) + "<h1 class=title>循环</h1><!--content-->循环正文<!--/content-->"
                                   "<a href=\"cyclic.htm\">下一页</a></body></html>");
      // The first part is good and the second answers 500, a failure halfway through an article.
      if (file == "brokennext.htm")
        return page(*s, head(*s) + "<h1 class=title>断页</h1><!--content-->第一页<!--/content-->"
                                   "<a href=\"art500.htm\">下一页</a></body></html>");
      // Script appears in the title, in elements, in event attributes, in an address and in
      // bracket labels, between two harmless paragraphs. In the link, &#106 lacks its semicolon
      // and still reads as "j" in HTML.
      if (file == "script.htm")
        return page(*s, head(*s) +
                            "<h1 class=title>脚本<script>alert(1)</script>标题</h1><!--content--><p>甲</p><script>\n"
                            "alert('x')\n</script><img src=x onerror=alert(2)><iframe srcdoc=\"<script>alert(3)"
                            "</script>\"></iframe><a href=\"&#106avascript:alert(4)\">链</a>[url=javascript:alert(5)]点"
                            "[/url][color=red onmouseover=alert(6)]红[/color]<p>乙</p><!--/content--></body></html>");
      // Of the four pictures only 9.gif is a real one: page.gif answers HTML, x.svg an SVG holding
      // a script, and x.exe ends at the 404 page.
      if (file == "pictures.htm")
        return page(*s, head(*s) +
                            "<h1 class=title>图片</h1><!--content--><img src=\"../pic/page.gif\"><img "
                            "src=\"../fake/x.svg\"><img src=\"../pic/9.gif\"><img src=x.exe><!--/content--></body></html>");
    }
    if (file == "list.htm") return page(*s, head(*s) + listPage(section, 1, per, ""));
    // Lists linked one to the next: with `lists` 3, next1 leads to next2, next2 to next3, and
    // next3 has no link. The starts_with test is needed because numberAfter finds its prefix
    // anywhere in the name.
    if (int n = numberAfter(file, "next"); n > 0 && file.starts_with("next"))
      return page(*s, head(*s) + listPage(section, firstOf(n), per,
                                          n < o_.lists ? "next" + std::to_string(n + 1) + ".htm" : ""));
    // The same lists addressed by number, without links between them and without an upper limit.
    if (int n = numberAfter(file, "list_"); n > 0)
      return page(*s, head(*s) + listPage(section, firstOf(n), per, ""));
    // Any positive number has an article, whether or not a list names it.
    if (int k = numberAfter(file, "art"); k > 0 && file.starts_with("art")) {
      const bool second = file.find("_2.htm") != std::string::npos;
      return page(*s, head(*s) + article(section, k, second ? 2 : 1));
    }
    return page(*s, head(*s) + "no such page</body></html>", 404);
  };
  for (const Section& s : kSections) srv_.on("/" + std::string(s.name) + "/*", handler);
  srv_.on("/fake/*", HttpResponse::text("<svg xmlns=\"http://www.w3.org/2000/svg\"><script>alert(1)</script></svg>",
                                        "image/svg+xml"));
}

// The start and end marks must match what listPage and article write, so a change to that markup
// has to be made here too. HsString and HoString take in the quotes around a link's address, while
// the marks for next pages leave them in the text between. The links in cyclic.htm and
// brokennext.htm have no pages div, so NPsString as given here does not find them.
std::map<std::string, Variant> CollectSourceSite::item(const std::string& name, const std::string& section,
                                                       const std::string& firstList, const std::string& classId) const {
  const std::string base = url("/" + section + "/");
  return {
      {"ItemName", Variant(name)},
      {"ChannelID", Variant(1)},
      {"ChannelDir", Variant("news")},
      {"ClassID", Variant(classId)},
      {"SpecialID", Variant("0")},
      {"WebName", Variant("来源网站")},
      {"WebUrl", Variant(base)},
      {"LoginType", Variant(0)},
      {"ListStr", Variant(base + firstList)},
      {"LsString", Variant("<!--list-->")},
      {"LoString", Variant("<!--/list-->")},
      {"ListPaingType", Variant(0)},
      {"LPsString", Variant("<p class=pages><a href=")},
      {"LPoString", Variant(">下一页</a>")},
      {"HsString", Variant("<a href=\"")},
      {"HoString", Variant("\">")},
      {"HttpUrlType", Variant(0)},
      {"TsString", Variant("<h1 class=title>")},
      {"ToString", Variant("</h1>")},
      {"CsString", Variant("<!--content-->")},
      {"CoString", Variant("<!--/content-->")},
      {"DateType", Variant(1)},
      {"DsString", Variant("<span class=dt>")},
      {"DoString", Variant("</span>")},
      {"AuthorType", Variant(1)},
      {"AsString", Variant("<span class=au>")},
      {"AoString", Variant("</span>")},
      {"CopyFromType", Variant(2)},
      {"CopyFromStr", Variant("来源网站")},
      {"KeyType", Variant(0)},
      {"NewsPaingType", Variant(o_.pagedEvery > 0 ? 1 : 0)},
      {"NPsString", Variant("<div class=pages><a href=")},
      {"NPoString", Variant(">下一页</a>")},
      {"NewsPaingStr", Variant("")},
      {"NewsPaingHtml", Variant("[NextPage]")},
      {"Flag", Variant(true)},
      {"UpdateType", Variant(1)},
      {"FnameType", Variant(".html")},
      {"IntoBase", Variant(1)},
      {"BeyondSavePic", Variant(1)},
      {"Verific", Variant(1)},
  };
}

// Names, marks and values grow in one pass, which keeps each value under its own column. Names go
// into the SQL text as they are and must be real columns; values are bound.
long CollectSourceSite::insertItem(db::Connection& items, const std::map<std::string, Variant>& columns) {
  std::string names, marks;
  std::vector<Variant> values;
  for (const auto& [name, value] : columns) {
    names += (names.empty() ? "" : ", ") + name;
    marks += marks.empty() ? "?" : ", ?";
    values.push_back(value);
  }
  items.execute("INSERT INTO QW_CollectItem (" + names + ") VALUES (" + marks + ")", values);
  // The highest ItemID is taken for the new row's, which holds while ids grow and nothing else
  // inserts in between.
  return items.query("SELECT MAX(ItemID) FROM QW_CollectItem")->field(0).lng();
}

// Takes the last refresh tag on the page and returns its address up to the closing quote, or ""
// when there is no such tag. The address stands in an attribute, so a=1&amp;b=2 has to become
// a=1&b=2 before use.
std::string CollectSourceSite::refreshTarget(const std::string& html) {
  const std::string mark = "http-equiv=\"refresh\" content=\"";
  size_t at = html.rfind(mark);
  if (at == std::string::npos) return "";
  at = html.find("url=", at) + 4;
  std::string url = html.substr(at, html.find('"', at) - at);
  for (size_t amp = url.find("&amp;"); amp != std::string::npos; amp = url.find("&amp;")) url.replace(amp, 5, "&");
  return url;
}

PageRequest CollectSourceSite::runRequest(const std::string& address) {
  PageRequest r;
  const size_t q = address.find('?');
  r.path = "/admin/Collect/" + address.substr(0, q);
  if (q == std::string::npos) return r;
  const std::string query = address.substr(q + 1);
  for (size_t from = 0;;) {
    const size_t amp = query.find('&', from);
    const std::string kv = query.substr(from, amp == std::string::npos ? std::string::npos : amp - from);
    const size_t eq = kv.find('=');
    std::string decoded;
    text::urlDecodeBytes(kv.substr(eq + 1), decoded);
    // Percent escapes are undone before the conversion from code page 936, because one character
    // there can span two bytes.
    r.query.emplace_back(kv.substr(0, eq), text::fromCp936(decoded));
    if (amp == std::string::npos) break;
    from = amp + 1;
  }
  return r;
}

}  // namespace qw::test
