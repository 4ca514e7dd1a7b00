// ConsoleGate: the console's pages answer only requests the console itself
// made.
//
// The public site and the console share one origin, so a picture, a script
// or a link on a published page (or in markup a console page shows) can
// reach a console page with the administrator's session cookie. The front
// asks the gate about every request that the page map gives to a console
// page (a page below kFolder) before the page runs:
// - Sec-Fetch-Dest, when the browser sends it, must be "document", "frame",
//   "iframe" or "empty" (a navigation, a frame or a script's request):
//   anything else (image, script, style, ...) is refused outright.
// - A page that changes rows or files (PageEntry::changesState) runs only
//   for a POST; any other method is sent to the frameset (below), so no
//   link, picture or frame that names it can change anything.
// - The Referer must be a console page of this server: scheme and host as
//   the request came (the Host header; https as TrustedProxies says), a
//   path the page map gives to a console page, and not a page that shows
//   stored markup (PageEntry::showsMarkup; the front answers those with
//   Referrer-Policy: no-referrer, so what their markup loads or links
//   carries no Referer at all).
// - The console's entry pages (the frameset and the login page) need no
//   such Referer for GET and HEAD, so the console's address can be typed
//   into a new window. Every other request without one is sent to the
//   frameset (kFrameset), which sends whoever is not logged in on to the
//   login page: never the page asked for.
//
// Stateless; check() is safe from any thread.
#pragma once

#include <functional>
#include <string_view>

#include "host/http/PageMap.h"
#include "host/page/ConsoleAddresses.h"

namespace qw::http {

class ConsoleGate {
 public:
  static constexpr std::string_view kFolder = kConsoleFolder;
  static constexpr std::string_view kFrameset = kConsoleFrameset;
  static constexpr std::string_view kLogin = kConsoleLogin;

  enum class Verdict {
    Serve,   // the page asked for runs
    Entry,   // the browser is sent to kFrameset
    Refuse,  // a sub-resource: answered 403, nothing runs
  };

  struct Request {
    std::string_view method;
    const char* fetchDest = nullptr;  // Sec-Fetch-Dest; nullptr when not sent
    std::string_view referer;         // "" when not sent
    std::string_view host;            // the Host header as sent ("127.0.0.1:8080")
    bool https = false;
  };

  // The page a site path maps to, as the front finds it; nullptr for none.
  using Lookup = std::function<const PageEntry*(const std::string& path)>;

  static bool isConsole(const PageEntry& page);
  // What becomes of `r`, a request for `page` (a console page).
  static Verdict check(const PageEntry& page, const Request& r, const Lookup& lookup);
  // True when `referer` names a console page of this server that shows no
  // stored markup.
  static bool fromConsole(std::string_view referer, std::string_view host, bool https, const Lookup& lookup);
};

}  // namespace qw::http
