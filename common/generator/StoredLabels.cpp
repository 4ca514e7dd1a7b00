/*
 * Expands stored, snippet and site-wide labels in a text. Refresh::labelCache loads the rows on
 * first use, and the stored and snippet methods work from that shared cache, while
 * replaceGeneralLabels reads the configuration through Refresh. replaceAllLabel also fills in the
 * prepared text of free labels, using replaceFreeLabel, which ends with the site-wide labels.
 * Site-wide labels written directly in a page need a separate replaceGeneralLabels call.
 */
#include "common/generator/StoredLabels.h"

#include <algorithm>
#include <vector>

#include "cms/LabelSyntax.h"
#include "common/generator/Refresh.h"
#include "common/generator/SearchForms.h"
#include "common/services/SiteCache.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/AsciiText.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

constexpr std::string_view kStored = "{LB_";
constexpr std::string_view kSnippet = "{JS_";

}  // namespace

LabelCache& Refresh::labelCache() {
  if (labels_) return *labels_;
  // Filled in a local first and moved to labels_ at the end, so an exception on the way leaves
  // labels_ empty and the next call starts afresh.
  auto cache = std::make_unique<LabelCache>();
  auto rows = sitecache::storedLabels(context(), db());
  for (const auto& l : rows->labels) cache->labels.push_back({l.name, l.content, trimmedText(l.type) == "1", std::nullopt});
  std::string jsDir = config("JSDir");
  // The folder is joined straight onto siteDomain(), which supplies the slash between them, so one
  // leading slash is dropped: "/JS/" is added as "JS/".
  if (!jsDir.empty() && (jsDir.front() == '/' || jsDir.front() == '\\')) jsDir.erase(0, 1);
  const std::string folder = siteDomain() + jsDir;
  for (const auto& [name, file] : rows->snippets)
    cache->snippets.push_back({name, "<script language=\"javascript\" src=\"" +
                                         text::addressEncode(folder + trimmedText(Variant(file))) + "\"></script>"});
  labels_ = std::move(cache);
  return *labels_;
}

std::string StoredLabels::replaceAllLabel(std::string_view textIn) {
  std::string text(textIn);
  LabelCache& cache = r_.labelCache();
  // A free label is made ready even when the text does not name it, so that
  // every page sees it the same; the cache makes that once per request.
  for (auto& label : cache.labels)
    if (label.free && !label.prepared) label.prepared = replaceFreeLabel(label.content);
  std::vector<cms::NamedText> rows;
  rows.reserve(std::max(cache.labels.size(), cache.snippets.size()));
  for (const auto& l : cache.labels) rows.push_back({l.name, l.free ? *l.prepared : l.content});
  cms::replaceNamesInOrder(text, kStored, rows);
  rows.clear();
  for (const auto& s : cache.snippets) rows.push_back({s.name, s.tag});
  cms::replaceNamesInOrder(text, kSnippet, rows);
  return text;
}

std::string StoredLabels::replaceFreeLabel(std::string_view content) {
  std::string text(content);
  LabelCache& cache = r_.labelCache();
  std::vector<cms::NamedText> rows;
  rows.reserve(cache.labels.size());
  // The stored texts go in here, not the prepared ones. replaceAllLabel calls this while it is
  // still preparing labels, so some may not be ready, and two free labels that name each other
  // cause no recursion.
  for (const auto& l : cache.labels) rows.push_back({l.name, l.content});
  cms::replaceNamesInOrder(text, kStored, rows);
  // Site-wide labels come last, so one that a nested stored label brought in is expanded too.
  return replaceGeneralLabels(text);
}

std::string StoredLabels::snippetTag(std::string_view jsName) {
  std::string name = trimmedText(Variant(std::string(jsName)));
  for (const auto& s : r_.labelCache().snippets)
    if (s.name == name) return s.tag;
  return "";
}

std::string StoredLabels::replaceGeneralLabels(std::string_view textIn) {
  std::string text(textIn);
  if (text.find("{$") == std::string::npos) return text;
  Refresh& r = r_;
  struct SiteLabel {
    std::string_view label;
    // A function rather than a ready text, so configuration reads and form building happen only
    // for labels the text holds.
    std::string (*value)(Refresh&);
  };
  static constexpr SiteLabel kLabels[] = {
      {"{$GetSiteName}", [](Refresh& r) { return text::htmlEncode(r.config("WebName")); }},
      {"{$GetSiteTitle}", [](Refresh& r) { return text::htmlEncode(r.config("WebTitle")); }},
      {"{$GetSiteLogo}",
       [](Refresh& r) { return "<Img src=\"" + text::addressEncode(r.config("WebLogo")) + "\" border=\"0\" align=\"absmiddle\">"; }},
      {"{$GetSpecial}",
       [](Refresh& r) {
         std::string dir = r.config("SpecialDir");
         if (!dir.empty() && (dir.front() == '/' || dir.front() == '\\')) dir.erase(0, 1);
         return "<a href=\"" + text::addressEncode(r.siteDomain() + dir + r.config("FsoIndex")) +
                "\" target=\"_blank\">专题</a>";
       }},
      {"{$GetFriendLink}",
       [](Refresh& r) {
         return "<a href=\"" + text::addressEncode(r.siteDomain()) + "FriendLink/\" target=\"_blank\">友情链接</a>";
       }},
      {"{$GetSiteUrl}", [](Refresh& r) { return r.siteDomain(); }},
      {"{$GetManageLogin}",
       [](Refresh& r) {
         return "<a href=\"" + text::addressEncode(r.siteDomain() + r.config("AdminDir") + "login.asp") +
                "\" target=\"_blank\">管理登录</a>";
       }},
      {"{$GetCopyRight}", [](Refresh& r) { return r.config("Copyright"); }},
      {"{$GetWebmaster}",
       [](Refresh& r) {
         return "<a href=\"mailto:" + text::attrEncode(r.config("WebmasterEmail")) + "\">" +
                text::htmlEncode(r.config("Webmaster")) + "</a>";
       }},
      {"{$GetWebmasterEmail}", [](Refresh& r) { return text::htmlEncode(r.config("WebmasterEmail")); }},
      {"{$GetSearch}", [](Refresh& r) { return SearchForms(r).siteSearch(); }},
      {"{$GetShortSearch}", [](Refresh& r) { return SearchForms(r).shortSearch(); }},
      {"{$GetArticleSearch}", [](Refresh& r) { return SearchForms(r).channelSearch(1); }},
      {"{$GetPhotoSearch}", [](Refresh& r) { return SearchForms(r).channelSearch(2); }},
      {"{$GetDownLoadSearch}", [](Refresh& r) { return SearchForms(r).channelSearch(3); }},
  };
  for (const auto& l : kLabels)
    if (text.find(l.label) != std::string::npos) text::replaceAll(text, l.label, l.value(r));
  return text;
}

// The result goes into the argument as well as back to the caller, so a variable passed by
// reference changes too.
Variant StoredLabels::ReplaceAllLabel(Args a) {
  a[0] = Variant(replaceAllLabel(a[0].text()));
  return a[0];
}

Variant StoredLabels::ReplaceFreeLabel(Args a) {
  a[0] = Variant(replaceFreeLabel(a[0].text()));
  return a[0];
}

// Takes a single snippet name rather than a page text, and leaves the argument as it was.
Variant StoredLabels::ReplaceAllJS(Args a) { return Variant(snippetTag(a[0].text())); }

Variant StoredLabels::ReplaceGeneralLabelContent(Args a) {
  a[0] = Variant(replaceGeneralLabels(a[0].text()));
  return a[0];
}

}  // namespace qw::common
