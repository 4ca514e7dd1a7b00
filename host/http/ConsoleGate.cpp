#include "host/http/ConsoleGate.h"

#include <string>

#include "host/http/RequestTarget.h"
#include "host/page/NamedValues.h"
#include "host/text/AsciiText.h"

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
  const bool entry = text::equalsNoCase(page.path, kFrameset) || text::equalsNoCase(page.path, kLogin);
  if (entry && (r.method == "GET" || r.method == "HEAD")) return Verdict::Serve;
  return Verdict::Entry;
}

}  // namespace qw::http
