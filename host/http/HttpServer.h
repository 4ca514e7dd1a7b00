// HttpServer: the HTTP front. Listens on one loopback or local address
// (libmicrohttpd, a thread per connection, HTTP/1.1 keep-alive), decodes
// each request, and answers it from the page map (a component page), from
// the site folder (a static file), or with a short error page.
//
// A page runs on its connection's thread in a fiber of its own; the
// connection sends the answer buffered when the page ends before it
// flushes, chunked from its first flush otherwise. Query strings and forms
// are decoded from code page 936 (bad escapes or bytes: 400); bodies are
// bounded (413); multipart files are streamed to temporary files that are
// gone when the request ends.
//
// Slow and hostile clients: connections per peer address are capped, a
// full table gives a new connection the place of the one that has moved
// the fewest bytes lately (not one whose page runs), each request's head
// and body have deadlines, and a body read or an answer sent may stand
// still only so long (ConnectionGuard); a head with ambiguous framing or a
// method the front does not serve is refused with one answer and its
// connection closed (RequestFraming). The visitor's
// address (REMOTE_ADDR, the access log) and whether the request came over
// HTTPS follow TrustedProxies. Static files go out with nosniff; those
// below an upload folder sandboxed, documents among them as attachments
// (UploadFolders).
//
// A console page (a page-map path below /admin/) runs only for a request
// one of the console's pages made (ConsoleGate): others get 403, the page
// saying the console needs its Referer, or are sent to the console's
// frameset, below the installation folder the request came through. Pages
// the page map marks "markup" go out with Referrer-Policy: no-referrer, and
// the page learns of its mark (RequestData::showsMarkup).
//
// One cookie, QWSESSION, carries the session (Secure when a trusted proxy
// says the request came over HTTPS); it is sent only once a page has stored
// a value in the session (SessionStore). Every request is logged on the
// "access" logger (visitor, method, path, status, bytes, milliseconds);
// page failures are logged on the default logger under their request id.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/http/PageMap.h"
#include "host/http/SessionStore.h"
#include "host/http/TrustedProxies.h"
#include "host/page/ApplicationState.h"

namespace qw::http {

struct HttpOptions {
  std::string host = "127.0.0.1";
  uint16_t port = 8080;  // 0: any free port (see HttpServer::port())
  std::filesystem::path siteDir;
  std::filesystem::path tempDir;  // uploads; default: the system's
  uint64_t maxUploadBytes = 64ull << 20;  // multipart bodies
  uint64_t maxFormBytes = 4ull << 20;     // urlencoded and other bodies
  size_t maxHeaderBytes = 64u << 10;      // per-connection memory for the request head
  unsigned maxConnections = 2048;          // when all are open, the one that moved least lately makes room
  unsigned maxConnectionsPerAddress = 32;  // trusted proxies are exempt; 0: no cap
  unsigned idleTimeoutSeconds = 120;       // between two bytes
  std::chrono::milliseconds headerDeadline{std::chrono::seconds(30)};  // a whole request head
  std::chrono::milliseconds bodyDeadline{std::chrono::seconds(300)};   // a whole request body
  std::chrono::milliseconds readIdleDeadline{std::chrono::seconds(60)};  // between two reads of a body
  std::chrono::milliseconds sendIdleDeadline{std::chrono::seconds(60)};  // between two writes of an answer
  TrustedProxies trustedProxies;
  int sessionTimeoutMinutes = 20;
  int sessionLifetimeMinutes = 12 * 60;  // absolute, whatever the activity
  size_t maxSessions = 100000;           // beyond: visitors' sessions go first
  std::string appVirtualPath;  // "" for an application at the site root
  // The site path the site is installed at ("/", or a sub-folder such as
  // "/sub/"). Pages published there link the public pages and the program's
  // static files below it: a path below it that finds neither a page nor a
  // file is looked up again without the folder. Asked only then, on the
  // request's thread; none: the site is at the root.
  std::function<std::string()> installFolder;
  // The site paths of the folders that hold uploaded files (UploadFolders):
  // what is served from below them cannot run script on the site's origin;
  // nullopt when they cannot be read now. None: no folder is one.
  std::function<std::optional<std::vector<std::string>>()> uploadFolders;
  // The site database's connection string: as a page request starts, its
  // change stamps are asked for (db::ChangeStamps::sendAhead), so that the
  // database answers while the request is set up. Empty: nothing is asked.
  std::string siteDatabase;
  bool accessLog = true;
};

class HttpServer {
 public:
  explicit HttpServer(HttpOptions opts, std::shared_ptr<ApplicationState> app = nullptr);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Starts listening; false with `error` set when it cannot.
  bool start(std::string& error);
  // Stops listening, lets running pages end, closes every connection.
  void stop();
  uint16_t port() const;

  PageMap& pageMap();
  ApplicationState& application();
  SessionStore& sessions();

  // Test and benchmark hook: when set, every request is answered 200 with
  // this body and nothing else is done (no routing, no session, no page).
  void setFixedBody(std::string body);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace qw::http
