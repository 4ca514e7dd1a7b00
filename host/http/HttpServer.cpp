#include "host/http/HttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <spdlog/spdlog.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string_view>

#include "host/db/Link.h"
#include "host/db/StampedCache.h"
#include "host/http/ConnectionGuard.h"
#include "host/http/ConsoleGate.h"
#include "host/http/MultipartReceiver.h"
#include "host/http/PageExchange.h"
#include "host/http/RequestFraming.h"
#include "host/http/RequestTarget.h"
#include "host/http/StaticFiles.h"
#include "host/http/UploadFolders.h"
#include "host/page/HttpDate.h"
#include "host/page/PageRunner.h"
#include "host/page/ScriptingContext.h"
#include "host/text/AsciiText.h"
#include "host/text/CodePage.h"

namespace qw::http {

namespace fsys = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Connections beyond the table that may still be closing (see start()).
constexpr unsigned kClosingRoom = 64;

enum class BodyKind { None, UrlEncoded, Multipart, Other };

// What the front knows about one request while it is received and answered.
// Destroyed when the request completes, after its page has ended: the
// uploaded files (owned by the multipart receiver) go with it.
struct RequestState {
  std::string rawUri;
  std::string method;
  std::string version;
  std::string visitor;  // the visitor's address (TrustedProxies)
  bool https = false;   // came over HTTPS through a trusted proxy
  Clock::time_point startTime = Clock::now();
  bool started = false;
  int errorStatus = 0;
  RequestTarget target;
  BodyKind body = BodyKind::None;
  bool formUtf8 = false;
  std::string rawBody;
  uint64_t bodyBytes = 0;
  std::unique_ptr<MultipartReceiver> multipart;
  std::shared_ptr<PageExchange> exchange;
  int status = 0;
  uint64_t bytesOut = 0;
};
using StateRef = std::shared_ptr<RequestState>;

const char* header(MHD_Connection* c, const char* name) {
  return MHD_lookup_connection_value(c, MHD_HEADER_KIND, name);
}

// The value of the last line of a header sent more than once ("" when absent).
std::string_view lastHeader(MHD_Connection* c, const char* name) {
  struct Find {
    const char* name;
    std::string_view value;
  } find{name, {}};
  MHD_get_connection_values(
      c, MHD_HEADER_KIND,
      [](void* cls, MHD_ValueKind, const char* k, const char* v) -> MHD_Result {
        auto* f = static_cast<Find*>(cls);
        if (text::equalsNoCase(k, f->name)) f->value = v ? v : "";
        return MHD_YES;
      },
      &find);
  return find.value;
}

ConnectionGuard::Connection* guarded(MHD_Connection* c) {
  const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
  return info ? static_cast<ConnectionGuard::Connection*>(info->socket_context) : nullptr;
}

std::string reasonText(int status) {
  switch (status) {
    case 400: return "400 错误的请求 Bad Request";
    case 403: return "403 禁止访问 Forbidden";
    case 404: return "404 找不到页面 Not Found";
    case 405: return "405 不允许的方法 Method Not Allowed";
    case 413: return "413 请求太大 Request Too Large";
    case 431: return "431 请求头太大 Request Header Fields Too Large";
    case 501: return "501 未实现 Not Implemented";
    default: return std::to_string(status) + " 服务器错误 Server Error";
  }
}

std::string errorPage(int status) {
  return text::toCp936("<html><head><title>" + reasonText(status) + "</title></head><body><h2>" +
                       reasonText(status) + "</h2></body></html>");
}

// The request whose head libmicrohttpd is parsing on this thread (a thread
// serves one connection): set when the request line has been read, cleared
// when the head reaches the request callback.
thread_local MHD_Connection* tParsingHead = nullptr;

// How libmicrohttpd logs an error it answers by itself; the status is the
// first argument.
constexpr std::string_view kLibraryAnswers = "Error processing request (HTTP response code is %u";

}  // namespace

struct HttpServer::Impl {
  HttpOptions opts;
  std::shared_ptr<ApplicationState> app;
  PageMap pages;
  SessionStore sessions;
  StaticFiles files;
  UploadFolders uploads;
  ConnectionGuard guard;
  MHD_Daemon* daemon = nullptr;
  uint16_t boundPort = 0;
  std::string fixedBody;
  bool fixed = false;
  std::shared_ptr<spdlog::logger> access;

  Impl(HttpOptions o, std::shared_ptr<ApplicationState> a)
      : opts(std::move(o)),
        app(a ? std::move(a) : std::make_shared<ApplicationState>()),
        sessions({opts.sessionTimeoutMinutes, opts.sessionLifetimeMinutes, opts.maxSessions}),
        files(opts.siteDir),
        uploads(opts.uploadFolders),
        guard({opts.maxConnectionsPerAddress, opts.maxConnections, opts.headerDeadline, opts.bodyDeadline,
               opts.readIdleDeadline, opts.sendIdleDeadline},
              opts.trustedProxies) {
    if (opts.tempDir.empty()) opts.tempDir = fsys::temp_directory_path();
    access = spdlog::get("access");
    if (!access) {
      access = spdlog::default_logger()->clone("access");
      spdlog::register_logger(access);
    }
  }

  // --- answers -------------------------------------------------------------

  MHD_Result queue(MHD_Connection* c, RequestState& st, int status, MHD_Response* r) {
    st.status = status;
    MHD_Result ok = MHD_queue_response(c, static_cast<unsigned>(status), r);
    MHD_destroy_response(r);
    return ok;
  }

  // `close`: the connection closes after this answer.
  MHD_Result queueBuffer(MHD_Connection* c, RequestState& st, int status, const std::string& body,
                         const char* contentType, bool close = false) {
    MHD_Response* r =
        MHD_create_response_from_buffer(body.size(), const_cast<char*>(body.data()), MHD_RESPMEM_MUST_COPY);
    if (!r) return MHD_NO;
    MHD_add_response_header(r, "Content-Type", contentType);
    if (close) MHD_add_response_header(r, "Connection", "close");
    st.bytesOut = body.size();
    return queue(c, st, status, r);
  }

  MHD_Result queueError(MHD_Connection* c, RequestState& st, int status, bool close = false) {
    return queueBuffer(c, st, status, errorPage(status), "text/html; charset=gb2312", close);
  }

  // libmicrohttpd answers a head it cannot parse (a Content-Length that is
  // not one number or too large for one, a head too big for its memory) by
  // itself, and from the head's parser it sends that answer's status line
  // and headers twice. So the front answers instead, once, in its own
  // words, and shuts the connection: what the library then sends fails,
  // and it closes the connection.
  static void answerInstead(MHD_Connection* c, unsigned status) {
    const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CONNECTION_FD);
    if (!info) return;
    const char* phrase = MHD_get_reason_phrase_for(status);
    std::string body = errorPage(static_cast<int>(status));
    std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + (*phrase ? phrase : "Error") +
                         "\r\nDate: " + formatHttpDate(std::time(nullptr)) +
                         "\r\nConnection: close\r\nContent-Type: text/html; charset=gb2312\r\nContent-Length: " +
                         std::to_string(body.size()) + "\r\n\r\n" + body;
    for (size_t done = 0; done < answer.size();) {
      ssize_t n = ::send(info->connect_fd, answer.data() + done, answer.size() - done, MSG_NOSIGNAL);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    ::shutdown(info->connect_fd, SHUT_RDWR);
  }

  // `status`: 301 for a folder addressed without its "/"; 303 (never
  // cached) to send a browser elsewhere for this request alone.
  MHD_Result queueRedirect(MHD_Connection* c, RequestState& st, const std::string& location, int status = 301) {
    MHD_Response* r = MHD_create_response_from_buffer(0, nullptr, MHD_RESPMEM_PERSISTENT);
    if (!r) return MHD_NO;
    std::string loc = text::toCp936(location);
    std::string enc;
    static const char hex[] = "0123456789ABCDEF";
    for (unsigned char ch : loc) {
      if (ch > 0x20 && ch < 0x7F) {
        enc += static_cast<char>(ch);
      } else {
        enc += '%';
        enc += hex[ch >> 4];
        enc += hex[ch & 15];
      }
    }
    MHD_add_response_header(r, "Location", enc.c_str());
    if (status != 301) MHD_add_response_header(r, "Cache-Control", "no-store");
    return queue(c, st, status, r);
  }

  // --- receiving -----------------------------------------------------------

  MHD_Result begin(MHD_Connection* c, RequestState& st, const char* url, const char* method, const char* version) {
    tParsingHead = nullptr;
    st.started = true;
    st.method = method;
    st.version = version;
    ConnectionGuard::Connection* conn = guarded(c);
    guard.headReceived(conn);
    const std::string& peer = ConnectionGuard::peer(conn);
    st.visitor = opts.trustedProxies.visitorAddress(peer, lastHeader(c, "X-Forwarded-For"));
    st.https = opts.trustedProxies.forwardedHttps(peer, lastHeader(c, "X-Forwarded-Proto"));
    // Refused before any of the body is read: the connection closes, so
    // nothing after this head is taken for a request of its own.
    if (int status = RequestFraming::check(c, method, url, st.version)) return queueError(c, st, status, true);
    if (fixed) return MHD_YES;
    if (!RequestTarget::parse(st.rawUri, st.target)) st.errorStatus = 400;

    std::string ctype = text::asciiLower(header(c, "Content-Type") ? header(c, "Content-Type") : "");
    if (ctype.starts_with("multipart/form-data")) {
      st.body = BodyKind::Multipart;
    } else if (ctype.starts_with("application/x-www-form-urlencoded")) {
      st.body = BodyKind::UrlEncoded;
      st.formUtf8 = ctype.find("charset=utf-8") != std::string::npos;
    } else {
      st.body = BodyKind::Other;
    }
    if (const char* len = header(c, "Content-Length")) {
      char* end = nullptr;
      unsigned long long n = std::strtoull(len, &end, 10);
      if (n > bodyLimit(st)) return queueError(c, st, 413, true);  // refused before it is read
    }
    if (st.body == BodyKind::Multipart && !st.errorStatus) {
      st.multipart = std::make_unique<MultipartReceiver>(c, opts.tempDir, opts.maxUploadBytes, opts.maxFormBytes);
      if (!st.multipart->ready()) st.errorStatus = 400;
    }
    return MHD_YES;
  }

  uint64_t bodyLimit(const RequestState& st) const {
    return st.body == BodyKind::Multipart ? opts.maxUploadBytes : opts.maxFormBytes;
  }

  // False stops reading and closes the connection: the body is too big to
  // be worth reading to its end.
  bool receive(RequestState& st, const char* data, size_t size) {
    if (fixed) return true;
    st.bodyBytes += size;
    if (st.bodyBytes > bodyLimit(st)) return false;
    if (st.errorStatus) return true;  // discarded; the error is answered at the end
    if (st.multipart) {
      if (!st.multipart->feed(data, size)) {
        if (st.multipart->failure() == 413) return false;
        st.errorStatus = st.multipart->failure();
      }
    } else if (st.body == BodyKind::UrlEncoded) {
      st.rawBody.append(data, size);
    }
    return true;
  }

  // --- answering -----------------------------------------------------------

  MHD_Result complete(MHD_Connection* c, const StateRef& ref) {
    RequestState& st = *ref;
    guard.bodyReceived(guarded(c));
    if (fixed) return queueBuffer(c, st, 200, fixedBody, "text/html; charset=gb2312");
    if (st.multipart && !st.errorStatus && !st.multipart->finish()) st.errorStatus = st.multipart->failure();
    if (st.errorStatus) return queueError(c, st, st.errorStatus);

    const std::string& path = st.target.path;
    if (const PageEntry* e = pageFor(path)) return runPage(c, ref, *e, "");
    // An ".asp" path the page map lacks can only be a page the generator
    // wrote: it is served as the static file it is (StaticFiles).

    // The file a site path names; for a folder addressed with its "/", the
    // folder's index page. `folder`: a folder addressed without it.
    bool folder = false;
    auto lookUp = [&](const std::string& sitePath) {
      std::error_code ec;
      auto file = files.find(sitePath);
      folder = file && fsys::is_directory(*file, ec);
      if (!folder || !st.target.trailingSlash) return file;
      folder = false;
      return files.indexOf(*file);
    };
    auto found = lookUp(path);
    if (!found) {
      // The public pages and program files of a site in a sub-folder.
      if (auto inner = belowInstallFolder(path)) {
        if (const PageEntry* e = pageFor(*inner))
          return runPage(c, ref, *e, path.substr(0, path.size() - inner->size()));
        found = lookUp(*inner);
      }
    }
    if (!found) return queueError(c, st, 404);
    if (folder) {
      std::string loc = path + "/";
      if (!st.target.rawQuery.empty()) loc += "?" + st.target.rawQuery;
      return queueRedirect(c, st, loc);
    }
    return serveFile(c, st, *found);
  }

  // `path` without the installation folder when it lies below a folder
  // other than the root; nullopt otherwise.
  std::optional<std::string> belowInstallFolder(const std::string& path) const {
    // A path of one segment cannot lie below a sub-folder: no need to ask.
    if (!opts.installFolder || path.find('/', 1) == std::string::npos) return std::nullopt;
    std::string dir = opts.installFolder();
    std::replace(dir.begin(), dir.end(), '\\', '/');
    if (dir.empty() || dir.front() != '/') dir.insert(0, "/");
    if (dir.back() != '/') dir += '/';
    if (dir == "/" || !text::startsWithNoCase(path, dir)) return std::nullopt;
    return path.substr(dir.size() - 1);
  }

  const PageEntry* pageFor(const std::string& path) const {
    if (const PageEntry* e = pages.find(path)) return e;
    if (!path.empty() && path.back() == '/') {
      for (const char* n : {"index.asp", "default.asp"})
        if (const PageEntry* e = pages.find(path + n)) return e;
    }
    return nullptr;
  }

  // A strong validator of one file: its inode, size and modification time
  // to the nanosecond.
  static std::string fileTag(const struct stat& sb) {
    char tag[96];
    std::snprintf(tag, sizeof tag, "\"%llx-%llx-%llx.%lx\"", static_cast<unsigned long long>(sb.st_ino),
                  static_cast<unsigned long long>(sb.st_size), static_cast<unsigned long long>(sb.st_mtim.tv_sec),
                  static_cast<long>(sb.st_mtim.tv_nsec));
    return tag;
  }

  MHD_Result serveFile(MHD_Connection* c, RequestState& st, const fsys::path& file) {
    if (st.method != "GET" && st.method != "HEAD") return queueError(c, st, 405);
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat sb {};
    if (fd < 0 || ::fstat(fd, &sb) != 0 || !S_ISREG(sb.st_mode)) {
      if (fd >= 0) ::close(fd);
      return queueError(c, st, 404);
    }
    std::string lastModified = formatHttpDate(sb.st_mtime);
    // The validator names this very file: a page regenerated within the
    // second a reader fetched it (a new file renamed over the old one) has
    // another, so the reader never keeps the old page. When the client sends
    // one, it alone decides (RFC 9110 13.1.2).
    std::string etag = fileTag(sb);
    bool unchanged = false;
    if (const char* inm = header(c, "If-None-Match")) {
      std::string_view tags(inm);
      unchanged = tags == "*" || tags.find(etag) != std::string_view::npos;
    } else if (const char* ims = header(c, "If-Modified-Since")) {
      auto t = parseHttpDate(ims);
      unchanged = t && sb.st_mtime <= *t;
    }
    // A file from below an upload folder: sandboxed on every answer (a 304
    // too, since the browser then shows what it kept under the headers it
    // gets now).
    const bool upload = uploads.holds("/" + file.lexically_relative(files.root()).generic_string());
    auto uploadHeaders = [&](MHD_Response* r) {
      if (!upload) return;
      MHD_add_response_header(r, "Content-Security-Policy", "sandbox");
      if (UploadFolders::rendersAsDocument(file)) MHD_add_response_header(r, "Content-Disposition", "attachment");
    };
    if (unchanged) {
      ::close(fd);
      MHD_Response* r = MHD_create_response_from_buffer(0, nullptr, MHD_RESPMEM_PERSISTENT);
      MHD_add_response_header(r, "Last-Modified", lastModified.c_str());
      MHD_add_response_header(r, "ETag", etag.c_str());
      uploadHeaders(r);
      return queue(c, st, 304, r);
    }
    MHD_Response* r = MHD_create_response_from_fd64(static_cast<uint64_t>(sb.st_size), fd);
    if (!r) {
      ::close(fd);
      return MHD_NO;
    }
    MHD_add_response_header(r, "Content-Type", StaticFiles::contentType(file).c_str());
    MHD_add_response_header(r, "Last-Modified", lastModified.c_str());
    MHD_add_response_header(r, "ETag", etag.c_str());
    // A browser takes the file for the type it is sent as, never for what
    // its bytes look like: an uploaded file is not run as a page or script.
    MHD_add_response_header(r, "X-Content-Type-Options", "nosniff");
    uploadHeaders(r);
    st.bytesOut = st.method == "HEAD" ? 0 : static_cast<uint64_t>(sb.st_size);
    return queue(c, st, 200, r);
  }

  bool buildRequest(MHD_Connection* c, RequestState& st, RequestData& d) {
    d.method = st.method;
    d.path = st.target.path;
    d.rawQuery = st.target.rawQuery;
    d.protocol = st.version;
    if (!decodeUrlEncoded(d.rawQuery, d.query)) return false;
    if (st.body == BodyKind::UrlEncoded) {
      if (!decodeUrlEncoded(st.rawBody, d.form, st.formUtf8)) return false;
      d.rawForm = std::move(st.rawBody);
    } else if (st.multipart) {
      d.form = std::move(st.multipart->fields());
      d.files = st.multipart->files();
    }
    d.totalBytes = st.bodyBytes;
    MHD_get_connection_values(
        c, MHD_HEADER_KIND,
        [](void* cls, MHD_ValueKind, const char* k, const char* v) -> MHD_Result {
          static_cast<RequestData*>(cls)->headers.emplace_back(k, v ? v : "");
          return MHD_YES;
        },
        &d);
    d.remoteAddr = st.visitor;
    d.https = st.https;
    std::string host = header(c, "Host") ? header(c, "Host") : opts.host;
    if (auto colon = host.rfind(':'); colon != std::string::npos && host.find(']', colon) == std::string::npos)
      host.erase(colon);
    d.serverName = host;
    d.serverPort = std::to_string(boundPort);
    d.appVirtualPath = opts.appVirtualPath;
    d.appPhysicalPath = files.root().string();
    return true;
  }

  // A console page runs only for a request the console made (ConsoleGate).
  // `folder`: the installation folder the request came through ("" at the
  // root, else "/sub"), kept in the addresses the gate answers with.
  std::optional<MHD_Result> gateConsole(MHD_Connection* c, RequestState& st, const PageEntry& entry,
                                        const std::string& folder) {
    if (!ConsoleGate::isConsole(entry)) return std::nullopt;
    const char* host = header(c, "Host");
    const char* referer = header(c, "Referer");
    const char* cookie = header(c, "Cookie");
    ConsoleGate::Request r{st.method, header(c, "Sec-Fetch-Dest"), referer ? referer : "", header(c, "Sec-Fetch-Site"),
                           cookie && sessions.keeps(cookie), host ? host : "", st.https};
    auto lookup = [this](const std::string& path) { return pageOrBelowInstallFolder(path); };
    const std::string frameset = folder + std::string(ConsoleGate::kFrameset);
    switch (ConsoleGate::check(entry, r, lookup)) {
      case ConsoleGate::Verdict::Serve: return std::nullopt;
      case ConsoleGate::Verdict::Refuse: return queueError(c, st, 403);
      case ConsoleGate::Verdict::Entry: return queueRedirect(c, st, frameset, 303);
      case ConsoleGate::Verdict::NoReferer: return queueRefererNeeded(c, st, frameset);
    }
    return std::nullopt;
  }

  // The gate's word to a browser that sent no Referer (403, never cached).
  MHD_Result queueRefererNeeded(MHD_Connection* c, RequestState& st, const std::string& frameset) {
    const std::string body = text::toCp936(ConsoleGate::refererNeededPage(frameset));
    MHD_Response* r =
        MHD_create_response_from_buffer(body.size(), const_cast<char*>(body.data()), MHD_RESPMEM_MUST_COPY);
    if (!r) return MHD_NO;
    MHD_add_response_header(r, "Content-Type", "text/html; charset=gb2312");
    MHD_add_response_header(r, "Cache-Control", "no-store");
    st.bytesOut = body.size();
    return queue(c, st, 403, r);
  }

  // The page a path names, found as complete() finds it.
  const PageEntry* pageOrBelowInstallFolder(const std::string& path) const {
    if (const PageEntry* e = pageFor(path)) return e;
    if (auto inner = belowInstallFolder(path)) return pageFor(*inner);
    return nullptr;
  }

  // `folder`: the installation folder the path came through ("" when the
  // page map names the path itself).
  MHD_Result runPage(MHD_Connection* c, const StateRef& ref, const PageEntry& entry, const std::string& folder) {
    RequestState& st = *ref;
    if (auto refused = gateConsole(c, st, entry, folder)) return *refused;
    PageSetup setup;
    if (!opts.siteDatabase.empty()) setup.siteLink = db::ChangeStamps::sendAhead(opts.siteDatabase);
    if (!buildRequest(c, st, setup.request)) return queueError(c, st, 400);
    setup.request.showsMarkup = entry.showsMarkup;
    const char* cookie = header(c, "Cookie");
    setup.session = sessions.acquire(cookie ? cookie : "");
    setup.application = app;
    setup.siteRoot = files.root();
    setup.siteRootResolved = true;
    auto session = setup.session;
    auto ctx = std::make_shared<ScriptingContext>(std::move(setup));
    // The page runs on this thread, in its own fiber: it gives the
    // connection its first part when it flushes or ends. Until it ends its
    // connection keeps its place in a full table. (The fiber runs only on
    // this connection's thread while it is open: `conn` outlives it.)
    ConnectionGuard::Connection* conn = guarded(c);
    auto exchange = std::make_shared<PageExchange>([this, ctx, session, entry, conn]() mutable {
      PageRunner::run(*ctx, entry.progId, entry.member);
      guard.pageEnded(conn);
      sessions.release(session);
      ctx.reset();  // the page objects go before the exchange they write to
    });
    st.exchange = exchange;
    ctx->Response().setSink(exchange.get());

    guard.pageStarted(conn);
    PageExchange::Start start = exchange->start();
    MHD_Response* r;
    if (start.streaming) {
      r = MHD_create_response_from_callback(
          MHD_SIZE_UNKNOWN, 16 * 1024,
          [](void* cls, uint64_t, char* buf, size_t max) -> ssize_t {
            return (*static_cast<std::shared_ptr<PageExchange>*>(cls))->read(buf, max);
          },
          new std::shared_ptr<PageExchange>(exchange),
          [](void* cls) { delete static_cast<std::shared_ptr<PageExchange>*>(cls); });
    } else {
      r = MHD_create_response_from_buffer(start.body.size(), start.body.data(), MHD_RESPMEM_MUST_COPY);
    }
    if (!r) return MHD_NO;
    for (const auto& [k, v] : start.headers) MHD_add_response_header(r, k.c_str(), v.c_str());
    // What stored markup on this page loads or links carries no Referer:
    // it cannot pass for a request of the console.
    if (entry.showsMarkup) MHD_add_response_header(r, "Referrer-Policy", "no-referrer");
    // The session is kept, and its cookie sent, once the page has stored a
    // value in it; a renewal asked for before the headers left takes effect
    // now. What a page stores or asks later reaches the next request only
    // for a session the browser already holds.
    if (sessions.settle(session)) {
      std::string cookie = SessionStore::setCookie(*session);
      if (st.https) cookie += "; Secure";
      MHD_add_response_header(r, "Set-Cookie", cookie.c_str());
    }
    return queue(c, st, start.status, r);
  }

  // --- callbacks -------------------------------------------------------------

  static void* onUri(void* cls, const char* uri, MHD_Connection* c) {
    (void)cls;
    tParsingHead = c;
    auto* holder = new StateRef(std::make_shared<RequestState>());
    (*holder)->rawUri = uri ? uri : "";
    return holder;
  }

  static MHD_Result onRequest(void* cls, MHD_Connection* c, const char* url, const char* method, const char* version,
                              const char* data, size_t* size, void** conCls) {
    auto* self = static_cast<Impl*>(cls);
    auto* holder = static_cast<StateRef*>(*conCls);
    if (!holder) {
      holder = new StateRef(std::make_shared<RequestState>());
      *conCls = holder;
    }
    RequestState& st = **holder;
    if (!st.started) return self->begin(c, st, url, method, version);
    if (*size) {
      bool more = self->receive(st, data, *size);
      *size = 0;
      return more ? MHD_YES : MHD_NO;
    }
    return self->complete(c, *holder);
  }

  static void onCompleted(void* cls, MHD_Connection* c, void** conCls, MHD_RequestTerminationCode toe) {
    auto* self = static_cast<Impl*>(cls);
    tParsingHead = nullptr;
    self->guard.requestEnded(guarded(c));
    auto* holder = static_cast<StateRef*>(*conCls);
    if (!holder) return;
    RequestState& st = **holder;
    if (st.exchange) {
      st.exchange->clientGone();
      st.bytesOut = st.exchange->bytesOut();
    }
    if (self->opts.accessLog && st.started) {
      auto ms = std::chrono::duration<double, std::milli>(Clock::now() - st.startTime).count();
      self->access->info("{} {} {} {} {} {:.1f}ms{}", st.visitor, st.method, st.rawUri, st.status, st.bytesOut, ms,
                         toe == MHD_REQUEST_TERMINATED_COMPLETED_OK ? "" : " (connection closed)");
    }
    delete holder;
    *conCls = nullptr;
  }

  static MHD_Result onAccept(void* cls, const sockaddr* peer, socklen_t) {
    return static_cast<Impl*>(cls)->guard.admit(peer) ? MHD_YES : MHD_NO;
  }

  static void onConnection(void* cls, MHD_Connection* c, void** socketContext, MHD_ConnectionNotificationCode code) {
    auto* self = static_cast<Impl*>(cls);
    if (code == MHD_CONNECTION_NOTIFY_STARTED) {
      const MHD_ConnectionInfo* fd = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CONNECTION_FD);
      const MHD_ConnectionInfo* peer = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
      if (fd && peer) *socketContext = self->guard.opened(fd->connect_fd, peer->client_addr);
    } else {
      // Before libmicrohttpd closes the socket, so the guard never shuts
      // down a descriptor that has been given to another connection.
      self->guard.closed(static_cast<ConnectionGuard::Connection*>(*socketContext));
      *socketContext = nullptr;
    }
  }

  static void onLog(void*, const char* fmt, va_list ap) {
    va_list args;
    va_copy(args, ap);
    char buf[512];
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    spdlog::debug("http: {}", buf);
    // Logged on the connection's own thread, before the library queues its
    // answer.
    if (tParsingHead && std::string_view(fmt).starts_with(kLibraryAnswers)) {
      answerInstead(tParsingHead, va_arg(args, unsigned));
      tParsingHead = nullptr;
    }
    va_end(args);
  }

  bool start(std::string& error) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(opts.port);
    if (inet_pton(AF_INET, opts.host.c_str(), &addr.sin_addr) != 1) {
      error = "listen address must be an IPv4 address: " + opts.host;
      return false;
    }
    // poll() rather than select(): a descriptor past 1023 is served too.
    // The error log also tells the front which heads the library refuses
    // by itself (answerInstead).
    // The guard keeps the table at maxConnections; the library's own limit
    // leaves room for the connections it has shut down to make room and
    // whose threads are still closing them.
    unsigned flags =
        MHD_USE_THREAD_PER_CONNECTION | MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_POLL | MHD_USE_ERROR_LOG;
    guard.start();
    daemon = MHD_start_daemon(
        flags, 0, &Impl::onAccept, this, &Impl::onRequest, this, MHD_OPTION_SOCK_ADDR, &addr,
        MHD_OPTION_URI_LOG_CALLBACK, &Impl::onUri, this, MHD_OPTION_NOTIFY_COMPLETED, &Impl::onCompleted, this,
        MHD_OPTION_NOTIFY_CONNECTION, &Impl::onConnection, this,
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, opts.maxHeaderBytes, MHD_OPTION_CONNECTION_LIMIT,
        opts.maxConnections + kClosingRoom, MHD_OPTION_CONNECTION_TIMEOUT, opts.idleTimeoutSeconds,
        MHD_OPTION_EXTERNAL_LOGGER, &Impl::onLog, this, MHD_OPTION_END);
    if (!daemon) {
      guard.stop();
      error = "cannot listen on " + opts.host + ":" + std::to_string(opts.port);
      return false;
    }
    const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon, MHD_DAEMON_INFO_BIND_PORT);
    boundPort = info ? info->port : opts.port;
    return true;
  }

  void stop() {
    if (daemon) {
      MHD_stop_daemon(daemon);
      daemon = nullptr;
    }
    guard.stop();
  }
};

HttpServer::HttpServer(HttpOptions opts, std::shared_ptr<ApplicationState> app)
    : impl_(std::make_unique<Impl>(std::move(opts), std::move(app))) {}

HttpServer::~HttpServer() { stop(); }

bool HttpServer::start(std::string& error) { return impl_->start(error); }
void HttpServer::stop() { impl_->stop(); }
uint16_t HttpServer::port() const { return impl_->boundPort; }
PageMap& HttpServer::pageMap() { return impl_->pages; }
ApplicationState& HttpServer::application() { return *impl_->app; }
SessionStore& HttpServer::sessions() { return impl_->sessions; }

void HttpServer::setFixedBody(std::string body) {
  impl_->fixedBody = std::move(body);
  impl_->fixed = true;
}

}  // namespace qw::http
