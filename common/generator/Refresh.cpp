#include "common/generator/Refresh.h"

#include <cassert>
#include <filesystem>

#include "cms/SiteFile.h"
#include "common/generator/DownloadPages.h"
#include "common/generator/PicturePages.h"
#include "common/generator/SearchForms.h"
#include "common/generator/SnippetFiles.h"
#include "common/generator/StoredLabels.h"
#include "host/core/DateFunctions.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/fs/FileIO.h"
#include "host/page/Server.h"
#include "host/text/AsciiText.h"

namespace qw::common {

namespace {

constexpr std::string_view kWrongCount = "标签参数溢出！";
constexpr std::string_view kEmptyTemplate = "模板内容为空";

bool isDefaultKey(double id) { return id == 0 || id == 4 || id == 5 || id == 7 || id == 8; }

}  // namespace

Refresh::Refresh() = default;
Refresh::~Refresh() = default;

const MemberTable& Refresh::members() const {
  using M = Members<Refresh>;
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
          M::method("ReplaceRA", &Refresh::ReplaceRA, 2),
          M::method("ReplaceGeneralLabelContent", &Refresh::via<&StoredLabels::ReplaceGeneralLabelContent>, 1),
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
      });
  return t;
}

void Refresh::OnEndPage() {
  functions_ = Variant();
  config_.clear();
  configRead_ = false;
  labels_.reset();
  PageComponent::OnEndPage();
}

// --- Function labels ----------------------------------------------------------

Variant Refresh::labelFunctions() {
  if (!functions_.isObject()) functions_ = Variant(server().CreateObject("QW_Common.RefreshFunction"));
  return functions_;
}

std::string Refresh::renderFunctionLabel(const cms::LabelFunction& fn, std::span<const std::string> values) {
  assert(values.size() == fn.paramCount());
  std::vector<Variant> copies(values.begin(), values.end());
  std::vector<Variant*> refs;
  refs.reserve(copies.size());
  for (Variant& v : copies) refs.push_back(&v);
  Variant functions = labelFunctions();
  // A label whose renderer is not built yet renders nothing.
  if (!functions.obj()->members().find(fn.name, MemberKind::Method)) return "";
  Variant result = functions.obj()->invoke(fn.name, MemberKind::Method, Args(refs));
  return result.text();
}

std::string Refresh::changeLabelToFunction(std::string_view callText) {
  size_t comma = callText.find(',');
  std::string_view name = callText.substr(0, comma);
  if (name.empty()) return "";
  const cms::LabelFunction* fn = cms::labelFunction(name);
  if (!fn) return "";
  std::vector<std::string> values;
  while (comma != std::string_view::npos) {
    size_t next = callText.find(',', comma + 1);
    values.emplace_back(callText.substr(comma + 1, next == std::string_view::npos ? next : next - comma - 1));
    comma = next;
  }
  if (values.size() != fn->paramCount()) return std::string(kWrongCount);
  return renderFunctionLabel(*fn, values);
}

namespace {

// The call text of a function label ("{$Name(a,b)}" -> "Name,a,b"), or false
// when it has no "(" or no ")".
bool callTextOf(std::string_view label, std::string& call) {
  call.clear();
  label = label.substr(2, label.size() - 3);  // without "{$" and "}"
  for (size_t i = 0; i < label.size(); ++i) {
    if (label[i] == '\r' && i + 1 < label.size() && label[i + 1] == '\n') {
      ++i;
      continue;
    }
    call += label[i];
  }
  size_t open = call.find('(');
  if (open == std::string::npos) return false;
  call[open] = ',';
  size_t close = call.rfind(')');
  if (close == std::string::npos) return false;
  call.resize(close);
  std::erase(call, '"');
  return true;
}

// Every function-label match in `text`, in order: "{$", then characters none
// of which is "{", "$" or "}", then "}".
std::vector<std::string_view> labelMatches(std::string_view text) {
  std::vector<std::string_view> out;
  size_t pos = 0;
  while ((pos = text.find("{$", pos)) != std::string_view::npos) {
    size_t end = text.find_first_of("{$}", pos + 2);
    if (end != std::string_view::npos && text[end] == '}') {
      out.push_back(text.substr(pos, end + 1 - pos));
      pos = end + 1;
    } else {
      ++pos;
    }
  }
  return out;
}

}  // namespace

std::string Refresh::replaceLabelFlag(std::string_view content) {
  std::string work(content);
  std::string call;
  for (std::string_view label : labelMatches(content)) {
    if (!callTextOf(label, call)) continue;
    std::string result;
    if (!ignoreErrors([&] { result = changeLabelToFunction(call); })) continue;
    text::replaceAll(work, label, result);
  }
  return work;
}

// --- Configuration --------------------------------------------------------------

std::string Refresh::config(std::string_view field) {
  if (!configRead_) {
    configRead_ = true;
    ignoreErrors([&] {
      auto rs = db().query("SELECT * FROM QW_Config ORDER BY ID LIMIT 1");
      if (rs->eof()) return;
      for (size_t i = 0; i < rs->fieldCount(); ++i) {
        std::string name = rs->column(i).name;
        if (text::asciiLower(name) == "mailuserpass") continue;  // a secret; never needed here
        config_.emplace_back(text::asciiLower(name), rs->field(i).text());
      }
    });
  }
  std::string key = text::asciiLower(field);
  for (const auto& [name, value] : config_)
    if (name == key) return value;
  return "";
}

std::string Refresh::siteDomain() { return trimmedText(Variant(config("WebUrl") + config("InstallDir"))); }

// --- Templates, comment, addresses, files -------------------------------------------

std::string Refresh::templateContent(const Variant& templateId) {
  double id = templateId.dbl();
  std::shared_ptr<db::Recordset> rs;
  if (isDefaultKey(id))
    rs = db().query(
        "SELECT TemplateFileName, TemplateContent FROM QW_Template WHERE TemplateType = ? AND IsDefault = 1 "
        "ORDER BY TemplateID LIMIT 1",
        {Variant(id)});
  else
    rs = db().query("SELECT TemplateFileName, TemplateContent FROM QW_Template WHERE TemplateID = ?", {Variant(id)});
  if (rs->eof()) return "";
  std::string file = rs->field("TemplateFileName").text();
  // The stored name is a site path (it holds the installation folder); an
  // old relative one lies below the installation folder.
  std::string sitePath = !file.empty() && file.front() == '/' ? file : config("InstallDir") + file;
  while (text::replaceAll(sitePath, "//", "/")) {
  }
  std::string disk = server().MapPath(sitePath);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(disk, ec)) return rs->field("TemplateContent").text();
  std::string body;
  if (!fs::readTextFile(disk, body)) raise(err::PermissionDenied, "the template file cannot be read", "Refresh");
  return body.empty() ? std::string(kEmptyTemplate) : body;
}

std::string Refresh::published() {
  std::string out;
  ignoreErrors([&] {
    std::string info = config("PublishInfo");
    if (info == "0") return;
    out = "<!-- published at " + Now().text() + " " + info + " -->\r\n";
  });
  return out;
}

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

Variant Refresh::FSOSaveFile(Args a) {
  writeSiteFile(a[1].text(), a[0].text());
  return {};
}

Variant Refresh::ReplaceRA(Args a) {
  a[0] = Variant(replaceRA(a[0].text(), a[1].text()));
  return a[0];
}

}  // namespace qw::common
