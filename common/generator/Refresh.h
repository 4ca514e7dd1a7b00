// Refresh: the page generator ("QW_Common.Refresh"). It turns a template into
// a static page: it fetches the template, expands its labels (stored and
// snippet labels, site-wide labels, function labels), fills the labels of
// the page kind, rewrites addresses, and writes the page file; it also
// writes the snippet files. Save pages, the publishing console, the snippet
// pages and the public announcement and friend-link pages create it by
// program identifier and call its members by name.
//
// Life: one instance serves one request (PageComponent). The request's
// context, the service facade, the site connection (every query of the
// generator runs on it) and the label-function component are taken on
// first use and released by OnEndPage. Not thread-safe: one request, one
// fiber. What a builder records about the page it builds lives in the
// request's GenerationContext, shared with the label functions.
//
// How a function label is rendered (the contract with RefreshFunction):
// - A label "{$Name(v1,...,vn)}" becomes the call text "Name,v1,...,vn".
//   The name is looked up in cms::labelFunctions() (any case, not trimmed);
//   a name with no row gives "", a row whose count differs from n gives
//   "标签参数溢出！".
// - Otherwise renderFunctionLabel() calls the method named as the row
//   (row.name) on the request's "QW_Common.RefreshFunction", late bound,
//   with exactly row.paramCount() arguments, each a String Variant holding
//   the value as the label wrote it (not trimmed, quotes removed), passed by
//   reference to copies, so the member may change them. The result is taken
//   as text. An error the member raises reaches the caller; the label pass
//   (ReplaceLableFlag) then leaves that label as written. A row whose
//   member RefreshFunction does not publish (yet) renders "".
// - Nothing else of RefreshFunction is reachable from a label. The
//   generator calls a few helpers of RefreshFunction itself: RefreshCss
//   (19 values: JSID, then the word list's 18 settings, the first in
//   capitals) for word-list snippets, GetFolderPath (FolderID, False) and
//   GetOrigin (OriginName) by name, and the date rules natively
//   (RefreshFunction::formatDate).
//
// Files: every page and snippet file goes through one writer, writeSiteFile
// (a temporary file in the same folder renamed over the old one, in code
// page 936), so a reader never sees half a file and a failed write leaves
// the old one; a file that holds the page's bytes already is left as it is. Paths come from the database (folders, file names) and are
// confined to the site folder; a file name that leaves its folder is not
// written.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cms/LabelDispatch.h"
#include "common/generator/GenerationContext.h"
#include "host/db/NameMap.h"
#include "host/page/PageComponent.h"

namespace qw::db {
class Recordset;
}

namespace qw::common {

struct LabelCache;
namespace sitecache {
struct ConfigRow;
}

using qw::Args;
using qw::Variant;

class Refresh : public qw::PageComponent {
 public:
  Refresh();
  ~Refresh() override;
  const MemberTable& members() const override;
  std::string_view className() const override { return "Refresh"; }
  void OnEndPage() override;

  // --- Function labels -----------------------------------------------------
  // Renders the function label `fn` with `values` (exactly fn.paramCount()
  // of them, asserted) through the request's RefreshFunction; raises what the
  // member raises.
  std::string renderFunctionLabel(const cms::LabelFunction& fn, std::span<const std::string> values);
  // The dispatcher: call text ("Name,v1,...") to the label's replacement.
  std::string changeLabelToFunction(std::string_view callText);
  // Every function label of `content` expanded (one pass; returned text is
  // not scanned again; a label that fails stays as written, and sets
  // `*failed` when given).
  std::string replaceLabelFlag(std::string_view content, bool* failed = nullptr);

  // --- Shared steps of every builder ---------------------------------------
  // The request's label-function component, created on first use.
  Variant labelFunctions();
  GenerationContext generation() { return GenerationContext(context()); }
  // A field of the configuration row as text, read once per instance (a
  // generator builds many pages per request); "" when it cannot be read.
  std::string config(std::string_view field);
  // The site address: WebUrl followed by InstallDir, blanks trimmed.
  std::string siteDomain();
  // The text of template `templateId` (0, 4, 5, 7, 8: the default of that
  // type); "" when no row; "模板内容为空" for an empty template file.
  std::string templateContent(const Variant& templateId);
  // The generator comment, or "" (PublishInfo "0", or any failure).
  std::string published();
  // Whether the configuration's PublishInfo `info` has every page carry its
  // publishing time (so that every run writes every page anew).
  static bool timesEveryPage(std::string_view info) { return info != "0"; }
  // Absolute addresses made root-relative when the site says so (FsoWay "0").
  std::string replaceRA(std::string_view text, std::string_view folderDomain);
  // Makes every missing level of the folder `sitePath` (Common's folder
  // helper), once per request for a folder; false when a step failed.
  bool makeFolder(std::string_view sitePath);
  // A configured folder ("ArticleDir", "SpecialDir", ...) without one
  // leading "/" or "\".
  std::string configFolder(std::string_view field);
  // The web address of folder `tid` (RefreshFunction.GetFolderPath with the
  // flag false): "" when there is no such folder. Kept for the request: a
  // run of pages asks for the same few folders.
  std::string folderPath(std::string_view tid);
  // The name of page n of a page whose first file is `first` ("a/x.html"):
  // page 1 is `first`, page n is "a/x_n.html". Raises when `first` has no
  // extension.
  static std::string pageFileName(std::string_view first, long n);
  // The row a builder is given: the recordset a late-bound caller passes.
  // Raises 13 for anything else.
  static db::Recordset& rowOf(const Variant& v);
  // True for a relative path that stays below its folder: not empty, no
  // leading "/", no "\", no ".." part, no control character or ":".
  static bool isPlainRelativePath(std::string_view path);
  // Writes `content` whole to the site path `sitePath` in code page 936
  // (temporary file, then rename; nothing when the file holds these bytes
  // already). The folder must exist; raises qw::Error when the path leaves
  // the site or the write fails.
  void writeSiteFile(std::string_view sitePath, std::string_view content);

  // The stored labels and snippets, read once per instance (StoredLabels).
  LabelCache& labelCache();
  // Whether this process has run no write since the instance began (or its
  // last request ended): then what it keeps for the request (configuration,
  // stored labels, folder addresses) is as the request's stamps say.
  bool readsAreCurrent() const;

  // Late-bound members, in the order of the component's interface.
  Variant Published(Args a);
  Variant ReplaceLableFlag(Args a);
  Variant ChangeLableToFunction(Args a);
  Variant GetTemplateContent(Args a);
  Variant FSOSaveFile(Args a);
  Variant ReplaceRA(Args a);

  // Forwards a late-bound call to member F of a page-kind helper class.
  template <auto F>
  Variant via(Args a);

 private:
  std::string lookUpFolderPath(std::string_view tid);

  Variant functions_;
  std::unique_ptr<LabelCache> labels_;
  bool configRead_ = false;
  std::shared_ptr<const sitecache::ConfigRow> config_;  // shared, immutable
  std::vector<std::pair<std::string, std::string>> folderPaths_;
  std::vector<std::string> madeFolders_;
  unsigned long long writesAtStart_;
};

template <auto F>
Variant Refresh::via(Args a) {
  return callPart<F>(*this, a);
}

}  // namespace qw::common
