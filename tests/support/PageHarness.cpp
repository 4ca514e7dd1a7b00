/*
 * Runs page components against a captured response. Both run() overloads pass through runWith(),
 * which builds a context with makeContext(), hooks a CaptureSink into its response, runs the page
 * and decodes the collected bytes. The session, application state and site root belong to the
 * harness and carry over from run to run, while the marked paths are shared by the whole program.
 */
#include "tests/support/PageHarness.h"


#include <set>

#include "host/db/Link.h"
#include "host/db/StampedCache.h"
#include "host/page/NamedValues.h"
#include "host/text/AsciiText.h"
#include "host/text/CodePage.h"
#include "host/text/Escape.h"

namespace qw::test {

namespace {

// Keeps what the page sends, as the front would.
class CaptureSink : public ResponseSink {
 public:
  explicit CaptureSink(PageResult& r) : r_(r) {}
  void deliver(const Response& resp, std::string bytes, bool final) override {
    // Status and headers are copied at the first delivery, as a client receives them ahead of the
    // body; later deliveries add bytes.
    if (!started_) {
      started_ = true;
      r_.statusLine = resp.status();
      r_.status = resp.statusCode();
      r_.headers = resp.headers();
    }
    // A body delivered in three parts counts 2.
    if (!final) ++r_.flushes;
    r_.bytes += bytes;
  }
  bool clientConnected() const override { return true; }

 private:
  PageResult& r_;
  bool started_ = false;
};

// The paths markShowsMarkup named, in lower case.
std::set<std::string>& markupPaths() {
  static std::set<std::string> paths;
  return paths;
}

std::string rawFields(const Fields& fields) {
  std::string out;
  for (const auto& [k, v] : fields) {
    if (!out.empty()) out += '&';
    out += text::urlEncode(k) + "=" + text::urlEncode(v);
  }
  return out;
}

// The charset is everything after "charset=" (8 characters); a type without one is read as gb2312.
// Bytes that cannot be decoded that way are read as CP936.
std::string decodeBody(const PageResult& r) {
  std::string ct = r.header("Content-Type").value_or("");
  auto pos = ct.find("charset=");
  std::string cs = pos == std::string::npos ? "gb2312" : ct.substr(pos + 8);
  if (text::equalsNoCase(cs, "utf-8")) return r.bytes;
  std::string out;
  if (!text::decode(r.bytes, cs, out)) return text::fromCp936(r.bytes);
  return out;
}

}  // namespace

size_t PageResult::forms() const {
  const std::string lower = text::asciiLower(text);
  size_t n = 0;
  for (size_t at = 0; (at = lower.find("<form", at)) != std::string::npos; ++at) ++n;
  return n;
}

size_t PageResult::formsNotInGb18030() const {
  const std::string lower = text::asciiLower(text);
  size_t n = 0;
  for (size_t at = 0; (at = lower.find("<form", at)) != std::string::npos; ++at) {
    // Without a closing ">" the length comes out huge and substr cuts it at the end of the text.
    // The tag is already in lower case, hence the lower-case gb18030 below.
    const std::string_view tag = std::string_view(lower).substr(at, lower.find('>', at) - at);
    if (tag.find("accept-charset=\"gb18030\"") == std::string_view::npos) ++n;
  }
  return n;
}

std::optional<std::string> PageResult::header(std::string_view name) const {
  for (const auto& [k, v] : headers)
    if (text::equalsNoCase(k, name)) return v;
  return std::nullopt;
}

// temp_ is declared before root_, so the folder exists when root_ takes its path.
PageHarness::PageHarness() : temp_(std::make_unique<TempDir>()), root_(temp_->path()) { newSession(); }

PageHarness::PageHarness(std::filesystem::path siteRoot) : root_(std::move(siteRoot)) { newSession(); }

void PageHarness::newSession() {
  session_ = std::make_shared<qw::Session>("TESTSESSION", 20);
  // The application state is made once, so its values outlast a change of session.
  if (!app_) app_ = std::make_shared<ApplicationState>();
}

void PageHarness::markShowsMarkup(std::string_view path) { markupPaths().insert(text::asciiLower(path)); }

std::shared_ptr<ScriptingContext> PageHarness::makeContext(const PageRequest& req) {
  PageSetup s;
  RequestData& d = s.request;
  d.method = req.method;
  d.path = req.path;
  for (const auto& [k, v] : req.query) d.query.add(k, v);
  for (const auto& [k, v] : req.form) d.form.add(k, v);
  d.rawQuery = rawFields(req.query);
  d.rawForm = rawFields(req.form);
  // The length of the encoded form: a=1&b=2 gives 7. Uploaded files add nothing to it.
  d.totalBytes = d.rawForm.size();
  d.files = req.files;
  d.headers = req.headers;
  d.remoteAddr = req.remoteAddr;
  d.serverName = "127.0.0.1";
  d.appVirtualPath = req.appVirtualPath;
  d.appPhysicalPath = root_.string();
  d.showsMarkup = markupPaths().contains(text::asciiLower(req.path));
  s.session = session_;
  s.application = app_;
  s.siteRoot = root_;
  // As the HTTP front does, the site's stamps are asked for as the request
  // starts.
  if (const std::string site = app_->values().get("ConnStr").text(); !site.empty())
    s.siteLink = db::ChangeStamps::sendAhead(site);
  return std::make_shared<ScriptingContext>(std::move(s));
}

template <class Runner>
PageResult PageHarness::runWith(const PageRequest& req, Runner runner) {
  PageResult r;
  auto ctx = makeContext(req);
  CaptureSink sink(r);
  ctx->Response().setSink(&sink);
  r.outcome = runner(*ctx);
  // The sink and the result live in this frame while the context is held by a shared pointer, so
  // the response must let go of the sink before the frame ends.
  ctx->Response().setSink(nullptr);
  r.text = decodeBody(r);
  return r;
}

PageResult PageHarness::run(std::string_view progId, const PageRequest& req, std::string_view member) {
  return runWith(req, [&](ScriptingContext& ctx) { return PageRunner::run(ctx, progId, member); });
}

PageResult PageHarness::run(const ObjectRef& component, const PageRequest& req, std::string_view member) {
  return runWith(req, [&](ScriptingContext& ctx) { return PageRunner::run(ctx, component, member); });
}

}  // namespace qw::test
