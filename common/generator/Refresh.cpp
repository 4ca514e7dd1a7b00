/*
 * Carries out the shared steps of page generation for one request: fetching template text,
 * expanding function labels, rewriting addresses and writing files. A label's call text goes
 * through the dispatcher to renderFunctionLabel, which invokes the late-bound label-function
 * component; replaceLabelFlag catches whatever that raises, so one bad label does not stop the
 * page. Configuration, folder addresses, made folders and the label component are kept in the
 * instance after first use and dropped by OnEndPage. The capitalised members at the table are thin
 * wrappers that unpack Variant arguments for the native methods or forward to the page-kind
 * helpers.
 */
#include "common/generator/Refresh.h"

#include "host/db/StampedCache.h"

#include <algorithm>
#include <cassert>
#include <filesystem>

#include "cms/LabelSyntax.h"
#include "cms/SiteFile.h"
#include "common/generator/DownloadPages.h"
#include "common/generator/MediaFolderPages.h"
#include "common/generator/PicturePages.h"
#include "common/generator/ArticlePages.h"
#include "common/generator/FolderPages.h"
#include "common/generator/LinkPages.h"
#include "common/generator/SearchForms.h"
#include "common/generator/SnippetFiles.h"
#include "common/generator/StoredLabels.h"
#include "common/services/SiteCache.h"
#include "host/core/DateFunctions.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/fs/FileIO.h"
#include "host/page/Server.h"
#include "host/text/AsciiText.h"

namespace qw::common {

namespace {

// Stands in for a template file that exists but holds nothing. A file that is missing gives the
// stored content instead.
constexpr std::string_view kEmptyTemplate = "模板内容为空";

// These keys select a default template by type, so a template whose own ID is one of them cannot
// be fetched by that ID through templateContent.
bool isDefaultKey(double id) { return id == 0 || id == 4 || id == 5 || id == 7 || id == 8; }

}  // namespace

Refresh::Refresh() : writesAtStart_(db::writesRun()) {}
Refresh::~Refresh() = default;

// The number in each row is the argument count of the member. Callers reach these members by name,
// so the spellings, odd ones included, are part of the interface.
const MemberTable& Refresh::members() const {
  using M = Members<Refresh>;
  // Built once and shared by all instances, so it may hold member pointers but no state of a
  // request.
  static const MemberTable t(
      protocolMembers(),
      {
          M::method("Published", &Refresh::Published, 0),
          M::method("ReplaceLableFlag", &Refresh::ReplaceLableFlag, 1),
          M::method("ChangeLableToFunction", &Refresh::ChangeLableToFunction, 1),
          M::method("GetTemplateContent", &Refresh::GetTemplateContent, 1),
          M::method("ReplaceAllLabel", &Refresh::via<&StoredLabels::ReplaceAllLabel>, 1),
          M::method("ReplaceFreeLabel", &Refresh::via<&StoredLabels::ReplaceFreeLabel>, 1),
          M::method("FSOSaveFile", &Refresh::FSOSaveFile, 2),
          M::method("ReplaceAllJS", &Refresh::via<&StoredLabels::ReplaceAllJS>, 1),
          M::method("RefreshJS", &Refresh::via<&SnippetFiles::RefreshJS>, 1),
          M::method("RefreshWordJS", &Refresh::via<&SnippetFiles::RefreshWordJS>, 2),
          M::method("RefreshPicJS", &Refresh::via<&SnippetFiles::RefreshPicJS>, 2),
          M::method("RefreshArticleContent", &Refresh::via<&ArticlePages::RefreshArticleContent>, 1),
          M::method("RefreshArticleFolder", &Refresh::via<&FolderPages::RefreshArticleFolder>, 1),
          M::method("RefreshSpecials", &Refresh::via<&FolderPages::RefreshSpecials>, 1),
          M::method("RefreshChannelSpecials", &Refresh::via<&FolderPages::RefreshChannelSpecials>, 1),
          M::method("RefreshCommonPage", &Refresh::via<&FolderPages::RefreshCommonPage>, 1),
          M::method("ReplaceRA", &Refresh::ReplaceRA, 2),
          M::method("GetPageStr", &Refresh::via<&FolderPages::GetPageStr>, 7),
          M::method("ReplaceGeneralLabelContent", &Refresh::via<&StoredLabels::ReplaceGeneralLabelContent>, 1),
          M::method("ReplaceAnnounceContent", &Refresh::via<&LinkPages::ReplaceAnnounceContent>, 2),
          M::method("ReplaceListContent", &Refresh::via<&LinkPages::ReplaceListContent>, 1),
          M::method("GetDetailListStr", &Refresh::via<&LinkPages::GetDetailListStr>, 5),
          M::method("GetClassSiteList", &Refresh::via<&LinkPages::GetClassSiteList>, 1),
          M::method("ReplaceNewsContent", &Refresh::via<&ArticlePages::ReplaceNewsContent>, 3),
          M::method("ReplacePrevNextArticle", &Refresh::via<&ArticlePages::ReplacePrevNextArticle>, 3),
          M::method("GetWriteComment", &Refresh::via<&ArticlePages::GetWriteComment>, 4),
          M::method("GetSearch", &Refresh::via<&SearchForms::GetSearch>, 0),
          M::method("GetShortSearch", &Refresh::via<&SearchForms::GetShortSearch>, 0),
          M::method("GetArticleSearch", &Refresh::via<&SearchForms::GetArticleSearch>, 0),
          M::method("GetPhotoSearch", &Refresh::via<&SearchForms::GetPhotoSearch>, 0),
          M::method("GetDownLoadSearch", &Refresh::via<&SearchForms::GetDownLoadSearch>, 0),
          // Picture group and download item pages.
          M::method("RefreshPictureContent", &Refresh::via<&PicturePages::RefreshPictureContent>, 1),
          M::method("GetPicturePlayer", &Refresh::via<&PicturePages::GetPicturePlayer>, 1),
          M::method("ReplacePictureContent", &Refresh::via<&PicturePages::ReplacePictureContent>, 3),
          M::method("ReplacePrevNextPicture", &Refresh::via<&PicturePages::ReplacePrevNextPicture>, 3),
          M::method("RefreshDownLoadContent", &Refresh::via<&DownloadPages::RefreshDownLoadContent>, 1),
          M::method("ReplaceDownLoadContent", &Refresh::via<&DownloadPages::ReplaceDownLoadContent>, 2),
          M::method("ReplacePrevNextDown", &Refresh::via<&DownloadPages::ReplacePrevNextDown>, 3),
          M::method("RefreshPictureFolder", &Refresh::via<&MediaFolderPages::RefreshPictureFolder>, 1),
          M::method("RefreshDownLoadFolder", &Refresh::via<&MediaFolderPages::RefreshDownLoadFolder>, 1),
      });
  return t;
}

// Everything kept for the request must go here, or the next request would see old configuration,
// folders or labels. The write count is taken afresh because the caches now start empty again. A
// new cached field needs a reset here too.
void Refresh::OnEndPage() {
  functions_ = Variant();
  config_.reset();
  configRead_ = false;
  folderPaths_.clear();
  madeFolders_.clear();
  labels_.reset();
  writesAtStart_ = db::writesRun();
  PageComponent::OnEndPage();
}

// Compares counts only, so a write to an unrelated table also makes this false, and it stays false
// until OnEndPage.
bool Refresh::readsAreCurrent() const { return db::writesRun() == writesAtStart_; }

// --- Function labels ----------------------------------------------------------

Variant Refresh::labelFunctions() {
  // An empty Variant is not an object, so the first call and the first one after OnEndPage create
  // the component. Calls in between share one instance.
  if (!functions_.isObject()) functions_ = Variant(server().CreateObject("QW_Common.RefreshFunction"));
  return functions_;
}

std::string Refresh::renderFunctionLabel(const cms::LabelFunction& fn, std::span<const std::string> values) {
  // Checked in debug builds only. On the path from a label, the dispatcher has already answered a
  // wrong count with its message.
  assert(values.size() == fn.paramCount());
  std::vector<Variant> copies(values.begin(), values.end());
  std::vector<Variant*> refs;
  refs.reserve(copies.size());
  // The arguments point into copies, so that vector must not grow or move from here until invoke
  // returns. A member that changes an argument changes the copy, not the caller's values.
  for (Variant& v : copies) refs.push_back(&v);
  Variant functions = labelFunctions();
  // A label whose renderer is not built yet renders nothing.
  if (!functions.obj()->members().find(fn.name, MemberKind::Method)) return "";
  Variant result = functions.obj()->invoke(fn.name, MemberKind::Method, Args(refs));
  return result.text();
}

std::string Refresh::changeLabelToFunction(std::string_view callText) {
  return cms::dispatchCallText(callText, [this](const cms::LabelFunction& fn, std::span<const std::string> values) {
    return renderFunctionLabel(fn, values);
  });
}

// Only ever sets the flag, never clears it, so a caller can pass one flag through several calls
// and must set it to false beforehand.
std::string Refresh::replaceLabelFlag(std::string_view content, bool* failed) {
  return cms::expandFunctionLabels(content, [this, failed](std::string_view call) -> std::optional<std::string> {
    std::string result;
    // ignoreErrors gives false when the call raised. Returning nullopt then keeps the label as
    // written, whereas an empty string would remove it from the page.
    if (!ignoreErrors([&] { result = changeLabelToFunction(call); })) {
      if (failed) *failed = true;
      return std::nullopt;
    }
    return result;
  });
}

// --- Configuration --------------------------------------------------------------

std::string Refresh::config(std::string_view field) {
  if (!configRead_) {
    // Set before the read, so that a failing read is not tried again for each field. Until
    // OnEndPage every field then reads as empty.
    configRead_ = true;
    ignoreErrors([&] { config_ = sitecache::config(context(), db()); });
  }
  // MailUserPass is a secret, never needed here.
  if (!config_ || text::equalsNoCase(field, "MailUserPass")) return "";
  const Variant* value = config_->field(field);
  return value ? value->text() : "";
}

std::string Refresh::siteDomain() { return trimmedText(Variant(config("WebUrl") + config("InstallDir"))); }

// --- Templates, comment, addresses, files -------------------------------------------

std::string Refresh::templateContent(const Variant& templateId) {
  // Text that holds a number works as a key, so "7" is the same as 7; other text raises here.
  double id = templateId.dbl();
  auto row = isDefaultKey(id) ? sitecache::defaultTemplate(context(), db(), id) : sitecache::templateById(context(), db(), id);
  if (!row->found) return "";
  const std::string& file = row->fileName;
  // A name made of blanks counts as no file, like an empty one.
  if (trimmedText(Variant(file)).empty()) return row->content;  // no file to read
  // The stored name is a site path (it holds the installation folder); an
  // old relative one lies below the installation folder.
  std::string sitePath = !file.empty() && file.front() == '/' ? file : config("InstallDir") + file;
  // One pass can leave a new pair behind: "///" becomes "//" and only the next pass makes it "/".
  // The loop ends when a pass replaces nothing.
  while (text::replaceAll(sitePath, "//", "/")) {
  }
  std::string disk = server().MapPath(sitePath);
  std::error_code ec;
  // The error_code form does not throw, so a path that cannot be examined is treated like a
  // missing file and falls back to the stored content.
  if (!std::filesystem::is_regular_file(disk, ec)) return row->content;
  std::string body;
  // A file that is there but cannot be read raises instead of using the stored content, so a page
  // is not built from a possibly stale copy unnoticed.
  if (!sitecache::siteTextFile(disk, body)) raise(err::PermissionDenied, "the template file cannot be read", "Refresh");
  return body.empty() ? std::string(kEmptyTemplate) : body;
}

std::string Refresh::published() {
  std::string out;
  // The text is assigned last, so an error at any step leaves the result empty and the page is
  // still built.
  ignoreErrors([&] {
    std::string info = config("PublishInfo");
    if (!timesEveryPage(info)) return;
    out = "<!-- published at " + Now().text() + " " + info + " -->\r\n";
  });
  return out;
}

// Rewrites only when FsoWay is exactly "0". A given folder domain takes precedence: then that
// domain alone is replaced and addresses under the site's own domain stay absolute. Matching is by
// exact letter case.
std::string Refresh::replaceRA(std::string_view textIn, std::string_view folderDomain) {
  std::string out(textIn);
  if (config("FsoWay") != "0") return out;
  if (!folderDomain.empty()) {
    text::replaceAll(out, folderDomain, "/");
    return out;
  }
  std::string installDir = trimmedText(Variant(config("InstallDir")));
  std::string domain = siteDomain();
  if (installDir == "/") {
    text::replaceAll(out, domain, "/");
    return out;
  }
  // A sub-folder installation: the site address without its installation
  // folder is taken off where a path follows it, so links keep the folder.
  std::string bare = domain;
  text::replaceAll(bare, installDir, "");
  // An empty search text would match at every position without advancing, and the loop below would
  // not end.
  if (bare.empty()) return out;
  std::string result;
  size_t pos = 0;
  for (size_t hit; (hit = out.find(bare, pos)) != std::string::npos;) {
    bool pathFollows = hit + bare.size() < out.size() && out[hit + bare.size()] == '/';
    result.append(out, pos, hit - pos);
    if (!pathFollows) result += bare;
    pos = hit + bare.size();
  }
  result.append(out, pos, std::string::npos);
  return result;
}

void Refresh::writeSiteFile(std::string_view sitePath, std::string_view content) {
  cms::writeSiteFile(server(), sitePath, content);
}

// --- Late-bound members ------------------------------------------------------------------

Variant Refresh::Published(Args) { return Variant(published()); }

Variant Refresh::ReplaceLableFlag(Args a) { return Variant(replaceLabelFlag(a[0].text())); }

Variant Refresh::ChangeLableToFunction(Args a) { return Variant(changeLabelToFunction(a[0].text())); }

Variant Refresh::GetTemplateContent(Args a) { return Variant(templateContent(a[0])); }

// The late-bound order is content, then path, the reverse of writeSiteFile.
Variant Refresh::FSOSaveFile(Args a) {
  writeSiteFile(a[1].text(), a[0].text());
  return {};
}

// The result also goes into the first argument, so a caller that passed a variable by reference
// finds it rewritten.
Variant Refresh::ReplaceRA(Args a) {
  a[0] = Variant(replaceRA(a[0].text(), a[1].text()));
  return a[0];
}

}  // namespace qw::common

namespace qw::common {

bool Refresh::makeFolder(std::string_view sitePath) {
  for (const auto& made : madeFolders_)
    if (made == sitePath) return true;
  bool made = services().createListFolder(sitePath);
  // Only a success is remembered; a folder that failed is tried again at the next call.
  if (made) madeFolders_.emplace_back(sitePath);
  return made;
}

// Only one leading separator is removed, "\Special/" giving "Special/", so the result can follow
// siteDomain() without doubling the slash.
std::string Refresh::configFolder(std::string_view field) {
  std::string folder = config(field);
  if (!folder.empty() && (folder.front() == '/' || folder.front() == '\\')) folder.erase(0, 1);
  return folder;
}

// An empty address is remembered like any other, so an unknown folder is looked up once as well.
// If the lookup raises, nothing is stored.
std::string Refresh::folderPath(std::string_view tid) {
  for (const auto& [id, path] : folderPaths_)
    if (id == tid) return path;
  std::string path = lookUpFolderPath(tid);
  // At most 64 addresses are kept, and the one stored first is dropped, however recently it was
  // used. The path is returned as a copy, so dropping an entry does not affect earlier callers.
  if (folderPaths_.size() >= 64) folderPaths_.erase(folderPaths_.begin());
  folderPaths_.emplace_back(std::string(tid), path);
  return path;
}

std::string Refresh::lookUpFolderPath(std::string_view tid) {
  return qw::call(labelFunctions(), "GetFolderPath", std::string(tid), Variant(false)).text();
}

std::string Refresh::pageFileName(std::string_view first, long n) {
  size_t dot = first.rfind('.');
  // The dot must belong to the last part of the path: "a.b/x" has a slash after its dot and
  // raises. The check runs before the page number is looked at, so page 1 raises too.
  if (dot == std::string_view::npos || first.find('/', dot) != std::string_view::npos)
    raise(err::InvalidProcedureCall, "the page file name has no extension", "Refresh");
  if (n <= 1) return std::string(first);
  // For "a/x.html" and page 3 the dot is at 3, giving "a/x" + "_3" + ".html".
  return std::string(first.substr(0, dot)) + "_" + std::to_string(n) + std::string(first.substr(dot));
}

// The reference does not own the recordset; the caller must keep the Variant alive while using it.
db::Recordset& Refresh::rowOf(const Variant& v) {
  auto rs = qw::as<db::Recordset>(v);
  if (!rs) raise(err::TypeMismatch, "a recordset is required", "Refresh");
  return *rs;
}

bool Refresh::isPlainRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  // Read as unsigned, so the bytes of Chinese names, 0x80 and above, are not taken for negative
  // values below 0x20.
  for (unsigned char c : path)
    if (c < 0x20 || c == 0x7F || c == '\\' || c == ':') return false;
  for (size_t pos = 0;;) {
    size_t slash = path.find('/', pos);
    std::string_view part = path.substr(pos, slash == std::string_view::npos ? slash : slash - pos);
    // Whole parts are compared, so "a/../b" is refused but "a..b/c" passes. The last part, which
    // has no slash after it, is checked before the loop returns true.
    if (part == "..") return false;
    if (slash == std::string_view::npos) return true;
    pos = slash + 1;
  }
}

}  // namespace qw::common
