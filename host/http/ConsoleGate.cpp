#include "host/http/ConsoleGate.h"

#include <string>

#include "host/http/RequestTarget.h"
#include "host/page/NamedValues.h"
#include "host/text/AsciiText.h"
#include "host/text/Escape.h"

namespace qw::http {

namespace {

// The destinations of a navigation, a frame and a script's own request.
bool navigationOrFetch(std::string_view dest) {
  return dest == "document" || dest == "frame" || dest == "iframe" || dest == "empty";
}

}  // namespace

bool ConsoleGate::isConsole(const PageEntry& page) { return text::startsWithNoCase(page.path, kFolder); }

bool ConsoleGate::fromConsole(std::string_view referer, std::string_view host, bool https, const Lookup& lookup) {
  const std::string_view scheme = https ? "https://" : "http://";
  if (host.empty() || !text::startsWithNoCase(referer, scheme)) return false;
  referer.remove_prefix(scheme.size());
  // The authority ends at the first "/", "?" or "#"; only a path makes a page.
  const size_t end = referer.find_first_of("/?#");
  if (end == std::string_view::npos || referer[end] != '/' || !text::equalsNoCase(referer.substr(0, end), host))
    return false;
  std::string_view target = referer.substr(end);
  target = target.substr(0, target.find_first_of("?#"));
  RequestTarget t;
  if (!RequestTarget::parse(target, t)) return false;
  const PageEntry* page = lookup(t.path);
  return page && isConsole(*page) && !page->showsMarkup;
}

ConsoleGate::Verdict ConsoleGate::check(const PageEntry& page, const Request& r, const Lookup& lookup) {
  if (r.fetchDest && !navigationOrFetch(r.fetchDest)) return Verdict::Refuse;
  // A page that changes rows or files runs for the console's posted forms
  // only: a link, a picture or a typed address that names it changes nothing.
  if (page.changesState && r.method != "POST") return Verdict::Entry;
  if (fromConsole(r.referer, r.host, r.https, lookup)) return Verdict::Serve;
  const bool login = text::equalsNoCase(page.path, kLogin);
  const bool entry = login || text::equalsNoCase(page.path, kFrameset);
  if (entry && (r.method == "GET" || r.method == "HEAD")) return Verdict::Serve;
  // No Referer at all, from the console's own browser: one that strips it.
  // A typed address or another site's request says so where Sec-Fetch-Site
  // is sent (a browser sends it with Sec-Fetch-Dest), and keeps the redirect.
  const bool ownSite = r.fetchSite ? std::string_view(r.fetchSite) == "same-origin" : !r.fetchDest;
  if (r.referer.empty() && ownSite && (r.knownBrowser || (login && r.method == "POST"))) return Verdict::NoReferer;
  return Verdict::Entry;
}

std::string ConsoleGate::refererNeededPage(std::string_view frameset) {
  return "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
         "<title>后台管理需要来源页</title>\n</head>\n<body>\n"
         "<p><b>后台管理需要浏览器发送来源页（Referer）才能工作。</b></p>\n"
         "<p>后台的每个页面都靠浏览器发送的来源页确认请求来自后台本身的页面。这次请求没有带来源页，"
         "所以没有执行，也没有改动任何内容。</p>\n"
         "<p>常见的原因：浏览器设置里关闭了发送来源页；隐私保护或广告拦截扩展去掉了来源页；"
         "网站前面的代理服务器去掉了 Referer 头，或者加上了 Referrer-Policy: no-referrer。</p>\n"
         "<p>请让浏览器对本站发送来源页（在设置或扩展中把本站列为例外），或让代理服务器原样转发 Referer "
         "且不设置 no-referrer，然后<a href=\"" +
         text::addressEncode(frameset) + "\" target=\"_top\">重新进入后台</a>。</p>\n</body>\n</html>\n";
}

}  // namespace qw::http
