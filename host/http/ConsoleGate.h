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
// - A request that sends no Referer at all, is not known as another site's
//   or a typed address (Sec-Fetch-Site "same-origin", or no Sec-Fetch-*
//   sent) and comes
//   from a browser the console knows (its cookie names a session the server
//   keeps, or it posts the login form) is what a browser or proxy that strips
//   the Referer sends: it gets refererNeededPage(), which says so, instead of
//   a silent return to the login page. It runs nothing either.
//
// What this rests on, so that no other page can pass for the console:
// - the Referer a browser sends from a console page (and Sec-Fetch-Dest
//   where it is sent: a browser sends no Sec-Fetch-* to a site on plain http
//   under a host name, so there a picture's request is known by its Referer
//   alone);
// - pages that change state take only a POST, which no picture, frame or
//   link can make;
// - no console page lends its Referer to an address it did not write
//   itself: every stored or collected address goes through
//   text::StoredAddress (links rel="noreferrer noopener", pictures and
//   frames referrerpolicy="no-referrer"), and stored or collected markup
//   reaches a console page only as a qw::StoredMarkup (a sandboxed frame
//   that sends no Referer, or a page marked as showing markup);
// - the super administrator's own markup (templates, labels, snippets he
//   writes) is trusted: script there runs in the console's origin and can
//   drive the console as he can.
// The folder of a site installed below the root is kept: the front hands
// its answer the folder the request came through (see HttpServer).
//
// Stateless; check() is safe from any thread.
#pragma once

#include <functional>
#include <string>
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
    NoReferer,  // the console's browser sent no Referer: refererNeededPage(), nothing runs
  };

  struct Request {
    std::string_view method;
    const char* fetchDest = nullptr;  // Sec-Fetch-Dest; nullptr when not sent
    std::string_view referer;         // "" when not sent
    const char* fetchSite = nullptr;  // Sec-Fetch-Site; nullptr when not sent
    bool knownBrowser = false;        // the cookie names a session the server keeps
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
  // The answer to a NoReferer verdict, in the console's words (UTF-8 HTML):
  // the console needs its pages' Referer, how to get it back, and a link to
  // `frameset` (the frameset's site path, the installation folder kept).
  static std::string refererNeededPage(std::string_view frameset);
};

}  // namespace qw::http
