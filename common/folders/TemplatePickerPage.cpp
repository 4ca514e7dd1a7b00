/*
 * Carries the request handling of a template picker page: the host calls OnStartPage, Execute and
 * OnEndPage by name through the member table. OnStartPage stores the context and creates the
 * common object that the later calls depend on, and OnEndPage lets both go. Execute tests the
 * login, then renders with a folder that currentPath has confined to the template folder.
 */
#include "common/folders/TemplatePickerPage.h"

#include "host/core/StringFunctions.h"
#include "host/fs/Confine.h"

namespace qw::common {

namespace {

// Backslashes as "/", runs of "/" as one, no final "/" (but "/" itself).
std::string tidy(std::string p) {
  std::string out;
  for (char ch : p) {
    // Converting first lets the next test treat both slashes alike: "\\a\\/b/" becomes "/a/b".
    if (ch == '\\') ch = '/';
    if (ch == '/' && !out.empty() && out.back() == '/') continue;
    out += ch;
  }
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

bool hasDotDotStep(const std::string& p) {
  size_t start = 0;
  while (start <= p.size()) {
    size_t end = p.find('/', start);
    if (end == std::string::npos) end = p.size();
    // Only a whole step counts: "/a/../b" is caught, "/a..b" is not. The path must be tidied
    // first, since steps are split at "/" alone.
    if (p.compare(start, end - start, "..") == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

const MemberTable& TemplatePickerPage::members() const {
  using M = Members<TemplatePickerPage>;
  static const MemberTable t{
      M::method("OnStartPage", &TemplatePickerPage::MOnStartPage, 1),
      M::method("OnEndPage", &TemplatePickerPage::MOnEndPage, 0),
      M::method("Execute", &TemplatePickerPage::MExecute, 0),
  };
  return t;
}

void TemplatePickerPage::OnStartPage(ScriptingContext& ctx) {
  // The context is borrowed, not owned, so the pointer is valid only until OnEndPage clears it.
  ctx_ = &ctx;
  common_ = Variant(ctx.Server().CreateObject("QW_Common.Common"));
}

void TemplatePickerPage::OnEndPage() {
  common_ = Variant();
  ctx_ = nullptr;
}

ScriptingContext& TemplatePickerPage::context() {
  if (!ctx_) raise(err::ObjectRequired, "the page has no request context", std::string(className()));
  return *ctx_;
}

std::string TemplatePickerPage::config(std::string_view field) {
  return qw::call(common_, "GetConfig", std::string(field)).text();
}

std::string TemplatePickerPage::templateFolder(std::string_view installDir, std::string_view templateDir) {
  std::string p = tidy(std::string(installDir) + "/" + std::string(templateDir));
  // Site paths here start at the root: "cms" and "skin" give "/cms/skin".
  if (p.empty() || p[0] != '/') p.insert(0, "/");
  return p;
}

std::string TemplatePickerPage::diskPath(const std::string& sitePath) {
  std::string disk;
  // A path that cannot be mapped leaves the text empty, which currentPath takes as a reason to
  // fall back to the root.
  ignoreErrors([&] { disk = context().Server().MapPath(sitePath); });
  return disk;
}

std::string TemplatePickerPage::currentPath(const std::string& requested) {
  std::string root = templateFolder(config("InstallDir"), config("TemplateDir"));
  std::string given = tidy(Trim(Variant(requested)).text());
  // The cheap text tests run before any disk mapping; a missing, relative or climbing path gives
  // the template folder instead of an error.
  if (given.empty() || given[0] != '/' || hasDotDotStep(given)) return root;
  std::string rootDisk = diskPath(root), givenDisk = diskPath(given);
  if (rootDisk.empty() || givenDisk.empty()) return root;
  // The disk paths are compared, not the site paths, so the test follows where the server really
  // maps each one. What is returned is the tidied site path.
  return fs::pathInside(rootDisk, givenDisk) ? given : root;
}

Variant TemplatePickerPage::MOnStartPage(Args a) {
  auto ctx = as<ScriptingContext>(a[0]);
  if (!ctx) raise(err::TypeMismatch, "OnStartPage needs the page context", std::string(className()));
  OnStartPage(*ctx);
  return {};
}

Variant TemplatePickerPage::MOnEndPage(Args) {
  OnEndPage();
  return {};
}

// The session's Name is the login mark, trimmed so that blanks alone count as not logged in. The
// refusal and the end of the response come before CurrPath is read.
Variant TemplatePickerPage::MExecute(Args) {
  // Only an administrator may look into the template folder.
  if (Trim(Variant(context().Session().get("Name").text())).text().empty()) {
    qw::call(common_, "ReturnErr", Variant(0), "");
    context().Response().End();
  }
  render(currentPath(context().Request().item("CurrPath").text()));
  return {};
}

}  // namespace qw::common
