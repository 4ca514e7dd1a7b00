#include "common/generator/StoredLabels.h"

#include <unordered_set>
#include <vector>

#include "common/generator/Refresh.h"
#include "common/generator/SearchForms.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/AsciiText.h"

namespace qw::common {

namespace {

// The names of the form prefix...} that `text` holds: a name not among them
// cannot occur, so its row needs no search. A name of another form is
// always searched for.
class PresentNames {
 public:
  PresentNames(std::string_view prefix) : prefix_(prefix) {}
  void scan(std::string_view text) {
    names_.clear();
    for (size_t pos = 0; (pos = text.find(prefix_, pos)) != std::string_view::npos;) {
      size_t end = text.find('}', pos + prefix_.size());
      if (end == std::string_view::npos) break;
      names_.emplace(text.substr(pos, end + 1 - pos));
      pos += prefix_.size();
    }
  }
  bool mayHold(std::string_view name) const {
    bool plain =
        name.size() > prefix_.size() && name.substr(0, prefix_.size()) == prefix_ && name.find('}') == name.size() - 1;
    return !plain || names_.count(std::string(name)) > 0;
  }

 private:
  std::string_view prefix_;
  std::unordered_set<std::string> names_;
};

constexpr std::string_view kStored = "{LB_";
constexpr std::string_view kSnippet = "{JS_";

// One pass over `rows` in order: each row's name replaced, where the text
// holds it, by replacement(row).
template <class Rows, class Name, class Replacement>
void replaceInOrder(std::string& text, std::string_view prefix, Rows& rows, Name name, Replacement replacement) {
  if (text.find(prefix) == std::string::npos) {
    // Only names of another form could occur; they are rare but kept.
    for (auto& row : rows) {
      std::string_view n = name(row);
      if (n.substr(0, prefix.size()) != prefix && !n.empty() && text.find(n) != std::string::npos)
        text::replaceAll(text, n, replacement(row));
    }
    return;
  }
  PresentNames present(prefix);
  present.scan(text);
  for (auto& row : rows) {
    std::string_view n = name(row);
    if (n.empty() || !present.mayHold(n) || text.find(n) == std::string::npos) continue;
    text::replaceAll(text, n, replacement(row));
    present.scan(text);
  }
}

}  // namespace

LabelCache& Refresh::labelCache() {
  if (labels_) return *labels_;
  auto cache = std::make_unique<LabelCache>();
  auto rs = db().query("SELECT LabelName, LabelType, LabelContent FROM QW_Label ORDER BY AddDate, ID");
  for (; !rs->eof(); rs->moveNext())
    cache->labels.push_back({rs->field("LabelName").text(), rs->field("LabelContent").text(),
                             trimmedText(rs->field("LabelType")) == "1", std::nullopt});
  std::string jsDir = config("JSDir");
  if (!jsDir.empty() && (jsDir.front() == '/' || jsDir.front() == '\\')) jsDir.erase(0, 1);
  std::string base = "<script language=\"javascript\" src=\"" + siteDomain() + jsDir;
  rs = db().query("SELECT JSName, JSFileName FROM QW_JSFile ORDER BY AddDate, JSID");
  for (; !rs->eof(); rs->moveNext())
    cache->snippets.push_back(
        {rs->field("JSName").text(), base + trimmedText(rs->field("JSFileName")) + "\"></script>"});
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
  replaceInOrder(
      text, kStored, cache.labels, [](const LabelCache::Label& l) -> std::string_view { return l.name; },
      [](const LabelCache::Label& l) -> const std::string& { return l.free ? *l.prepared : l.content; });
  replaceInOrder(
      text, kSnippet, cache.snippets, [](const LabelCache::Snippet& s) -> std::string_view { return s.name; },
      [](const LabelCache::Snippet& s) -> const std::string& { return s.tag; });
  return text;
}

std::string StoredLabels::replaceFreeLabel(std::string_view content) {
  std::string text(content);
  LabelCache& cache = r_.labelCache();
  replaceInOrder(
      text, kStored, cache.labels, [](const LabelCache::Label& l) -> std::string_view { return l.name; },
      [](const LabelCache::Label& l) -> const std::string& { return l.content; });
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
    std::string (*value)(Refresh&);
  };
  static constexpr SiteLabel kLabels[] = {
      {"{$GetSiteName}", [](Refresh& r) { return r.config("WebName"); }},
      {"{$GetSiteTitle}", [](Refresh& r) { return r.config("WebTitle"); }},
      {"{$GetSiteLogo}",
       [](Refresh& r) { return "<Img src=\"" + r.config("WebLogo") + "\" border=\"0\" align=\"absmiddle\">"; }},
      {"{$GetSpecial}",
       [](Refresh& r) {
         std::string dir = r.config("SpecialDir");
         if (!dir.empty() && (dir.front() == '/' || dir.front() == '\\')) dir.erase(0, 1);
         return "<a href=\"" + r.siteDomain() + dir + r.config("FsoIndex") + "\" target=\"_blank\">专题</a>";
       }},
      {"{$GetFriendLink}",
       [](Refresh& r) { return "<a href=\"" + r.siteDomain() + "FriendLink/\" target=\"_blank\">友情链接</a>"; }},
      {"{$GetSiteUrl}", [](Refresh& r) { return r.siteDomain(); }},
      {"{$GetManageLogin}",
       [](Refresh& r) {
         return "<a href=\"" + r.siteDomain() + r.config("AdminDir") + "login.asp\" target=\"_blank\">管理登录</a>";
       }},
      {"{$GetCopyRight}", [](Refresh& r) { return r.config("Copyright"); }},
      {"{$GetWebmaster}",
       [](Refresh& r) {
         return "<a href=\"mailto:" + r.config("WebmasterEmail") + "\">" + r.config("Webmaster") + "</a>";
       }},
      {"{$GetWebmasterEmail}", [](Refresh& r) { return r.config("WebmasterEmail"); }},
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

Variant StoredLabels::ReplaceAllLabel(Args a) {
  a[0] = Variant(replaceAllLabel(a[0].text()));
  return a[0];
}

Variant StoredLabels::ReplaceFreeLabel(Args a) {
  a[0] = Variant(replaceFreeLabel(a[0].text()));
  return a[0];
}

Variant StoredLabels::ReplaceAllJS(Args a) { return Variant(snippetTag(a[0].text())); }

Variant StoredLabels::ReplaceGeneralLabelContent(Args a) {
  a[0] = Variant(replaceGeneralLabels(a[0].text()));
  return a[0];
}

}  // namespace qw::common
