/*
 * Both run() forms pass their work as a step to guarded(), which turns whatever the step throws
 * into a PageOutcome. A failure gets a fresh id that goes into both the log line and the page
 * written by writeErrorPage(), so a visitor's report can be matched to its log entry. Ending the
 * request and finishing the response come last, whatever the outcome.
 */
#include "host/page/PageRunner.h"

#include <spdlog/spdlog.h>

#include <random>

namespace qw {

std::string PageRunner::newRequestId() {
  // One generator per thread, so ids need no lock; two draws are joined into its 64-bit seed.
  thread_local std::mt19937_64 gen{[] {
    std::random_device rd;
    return (static_cast<uint64_t>(rd()) << 32) ^ rd();
  }()};
  static const char hex[] = "0123456789abcdef";
  uint64_t v = gen();
  std::string id(16, '0');
  // Fills from the last digit backwards, which keeps leading zeros: 0x2f gives fourteen zeros,
  // then "2f".
  for (int i = 15; i >= 0; --i, v >>= 4) id[i] = hex[v & 15];
  return id;
}

bool PageRunner::badRequest(long errorNumber) {
  return errorNumber == err::TypeMismatch || errorNumber == err::Overflow;
}

void PageRunner::writeErrorPage(Response& r, const std::string& requestId, long errorNumber) {
  const bool bad = badRequest(errorNumber);
  if (!r.headersSent()) {
    r.Clear();
    r.setStatus(bad ? "400 Bad Request" : "500 Internal Server Error");
    r.setContentType("text/html");
    r.setCharset("gb2312");
    r.setCacheControl("no-cache");
    r.Write(bad ? "<html><head><title>参数错误 Bad request</title></head><body>"
                  "<h2>参数错误</h2><p>A value of this request is not what the page needs.</p>"
                : "<html><head><title>服务器错误 Server error</title></head><body>"
                  "<h2>服务器处理此页面时出错。</h2><p>The server could not complete this page.</p>");
    r.Write("<p>请求编号 Request id: " + requestId + "</p></body></html>");
  } else {
    // The status has left already; say so at the end of what was sent.
    r.Write(std::string(bad ? "<p>参数错误" : "<p>服务器错误 Server error") + ", 请求编号 Request id: " + requestId +
            "</p>");
  }
  r.markEnded();
}

// An Error keeps its own number and source; other exceptions count as err::General with an empty
// source. No catch rethrows, so the closing steps follow each outcome.
template <class Step>
PageOutcome PageRunner::guarded(ScriptingContext& ctx, Step step) {
  PageOutcome out;
  try {
    step();
  } catch (const ResponseEnded&) {
    out.kind = PageOutcome::Kind::Ended;
  } catch (const Error& e) {
    out.kind = PageOutcome::Kind::Failed;
    out.errorNumber = e.number();
    out.errorSource = e.source();
    out.errorDescription = e.description();
  } catch (const std::exception& e) {
    out.kind = PageOutcome::Kind::Failed;
    out.errorNumber = err::General;
    out.errorDescription = e.what();
  } catch (...) {
    out.kind = PageOutcome::Kind::Failed;
    out.errorNumber = err::General;
    out.errorDescription = "unknown failure";
  }
  if (out.kind == PageOutcome::Kind::Failed) {
    out.requestId = newRequestId();
    spdlog::log(badRequest(out.errorNumber) ? spdlog::level::warn : spdlog::level::err,
                "request {} {} {}: error {} in '{}': {}", out.requestId, ctx.Request().method(), ctx.Request().path(),
                out.errorNumber, out.errorSource, out.errorDescription);
    writeErrorPage(ctx.Response(), out.requestId, out.errorNumber);
  }
  ctx.endRequest();
  ctx.Response().finish();
  return out;
}

PageOutcome PageRunner::run(ScriptingContext& ctx, std::string_view progId, std::string_view member) {
  return guarded(ctx, [&] {
    ObjectRef page = ctx.Server().CreateObject(progId);
    page->invoke(member, MemberKind::Method, Args());
  });
}

PageOutcome PageRunner::run(ScriptingContext& ctx, const ObjectRef& component, std::string_view member) {
  return guarded(ctx, [&] {
    // Adopting comes first because a page's context() raises until OnStartPage has run. If
    // OnStartPage ends the response, the member is not invoked.
    ctx.adopt(component);
    component->invoke(member, MemberKind::Method, Args());
  });
}

}  // namespace qw
