/*
 * Turns one database row into one or more HTML files below the installation folder. Each of the
 * three paged builders hands buildPaged a constant Kind, whose read callback records the page in
 * the request's generation context and takes template, folder, file name and domain from the row.
 * Label expansion then runs against that context and may leave list pages in it, which
 * writePagedList writes with a pager. GetPageStr gives callers that writer directly, and
 * RefreshCommonPage, which has no list, does its own shorter run.
 */
#include "common/generator/FolderPages.h"

#include <vector>

#include "common/generator/GenerationContext.h"
#include "common/generator/Refresh.h"
#include "common/generator/StoredLabels.h"
#include "host/core/StringFunctions.h"
#include "host/db/Recordset.h"
#include "host/text/AsciiText.h"
#include "host/text/CaseFold.h"
#include "host/text/CodePage.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

constexpr std::string_view kMarker = "{PageListStr}";
constexpr std::string_view kNextPage = "[NextPage]";

std::string trimmed(const Variant& v) { return trimmedText(v); }

// A folder as the folder helper normalises it: "/" for every backslash, a
// "/" at the start and at the end.
std::string normalisedFolder(std::string folder) {
  for (char& c : folder)
    if (c == '\\') c = '/';
  // An empty folder becomes "/" here, which keeps back() on the next line valid. "Article\news"
  // ends as "/Article/news/".
  if (folder.empty() || folder.front() != '/') folder.insert(0, 1, '/');
  if (folder.back() != '/') folder += '/';
  return folder;
}

// Raises unless the path is plain and relative. Empty text passes, so a caller that needs a name
// must test for it, as RefreshCommonPage does.
void requirePlain(std::string_view path) {
  if (!path.empty() && !Refresh::isPlainRelativePath(path))
    raise(err::InvalidProcedureCall, "the page's folder or file name leaves its folder", "Refresh");
}

}  // namespace

// What tells the three paged builders apart.
struct FolderPages::Kind {
  // Becomes the whole page text when the template is blank; it is still expanded and written as a
  // page.
  std::string_view missingTemplate;
  // The label only up to its "(", because the values behind it differ from template to template.
  std::string_view pagedLabel;
  std::string_view configFolder;
  // Records the context, and gives the template, the row's folder part, the
  // index file name and the bound domain.
  void (*read)(Refresh& r, const db::Recordset& row, Variant& templateId, std::string& folderPart, std::string& index,
               std::string& domain);
  // Fills the page's own labels from its row, after every other label.
  void (*fillOwnLabels)(const db::Recordset& row, std::string& text) = nullptr;
};

namespace {

void fillTopicLabels(const db::Recordset& row, std::string& text) {
  text::replaceAll(text, "{$GetSpecialName}", text::htmlEncode(trimmed(row.field("SpecialName"))));
  text::replaceAll(text, "{$GetSpecialNote}", text::htmlEncodeLines(trimmed(row.field("SpecialNote"))));
}

}  // namespace

// A failure leaves by an error, so the result is true whenever the call returns.
bool FolderPages::buildPaged(const Kind& kind, const db::Recordset& row) {
  Variant templateId;
  std::string folderPart, index, domain;
  // The strings start empty; a Kind that leaves the domain alone, as both topic kinds do, is built
  // with an empty one.
  kind.read(r_, row, templateId, folderPart, index, domain);

  std::string text = r_.templateContent(templateId);
  if (trimmed(Variant(text)).empty()) text = kind.missingTemplate;
  StoredLabels labels(r_);
  text = labels.replaceAllLabel(labels.replaceGeneralLabels(text));
  // Puts the marker in front of each paged label: "{$GetLastArticleList(3" becomes
  // "{PageListStr}{$GetLastArticleList(3". This comes after the stored labels, so that a paged
  // label brought in by one is marked too, and before replaceLabelFlag, which uses the label up.
  text::replaceAll(text, kind.pagedLabel, std::string(kMarker) + std::string(kind.pagedLabel));
  text = r_.replaceLabelFlag(text);
  if (kind.fillOwnLabels) kind.fillOwnLabels(row, text);

  // Checked ahead of makeFolder, so a refused name leaves no new folder behind either.
  requirePlain(folderPart);
  requirePlain(index);
  std::string channelFolder = r_.configFolder(kind.configFolder);
  std::string address = trimmed(Variant(r_.siteDomain() + channelFolder + folderPart));
  std::string folder = normalisedFolder(r_.config("InstallDir") + channelFolder + folderPart);
  r_.makeFolder(folder);

  GenerationContext gen = r_.generation();
  std::string pages = gen.text(gen::kPageArticleList);
  // Both conditions count: a label typed in other letter case can leave list pages without having
  // received a marker, and such a page is written once.
  if (!pages.empty() && text.find(kMarker) != std::string::npos) {
    writePagedList(pages, address, index, text, folder, domain, true);
    // Otherwise a later page of the same request whose own label left nothing would be written
    // with this list.
    gen.remove(gen::kPageArticleList);
  } else {
    text::replaceAll(text, kMarker, "");
    r_.writeSiteFile(folder + index, r_.published() + r_.replaceRA(text, domain));
  }
  return true;
}

// Page text counts only when a separator follows it: "a[NextPage]b" writes one file, with "a", and
// text without a separator writes none and returns 0. The address and the file path are put
// directly before the file name, so both must end in "/". No folder is made here.
long FolderPages::writePagedList(std::string_view pageContent, std::string_view linkUrl, std::string_view indexIn,
                                 std::string_view fileContent, std::string_view filePath, std::string_view secondDomain,
                                 bool showTurnTo) {
  std::string index = trimmed(Variant(std::string(indexIn)));
  requirePlain(index);
  Refresh::pageFileName(index, 2);  // raises for a name without extension, before anything is written
  std::vector<std::string_view> pages;
  for (size_t pos = 0, hit; (hit = pageContent.find(kNextPage, pos)) != std::string_view::npos;
       pos = hit + kNextPage.size())
    pages.push_back(pageContent.substr(pos, hit - pos));
  // Page numbers run from 1 to n, so page k is pages[k - 1].
  const size_t n = pages.size();
  // A page's address, ready for an attribute.
  auto url = [&](size_t k) {
    return text::addressEncode(std::string(linkUrl) + Refresh::pageFileName(index, static_cast<long>(k)));
  };
  auto link = [&](size_t k, std::string_view caption) {
    return "<a href=\"" + url(k) + "\">" + std::string(caption) + "</a>";
  };
  auto last = [&] { return "<a href= \"" + url(n) + "\">尾页</a>"; };
  for (size_t k = 1; k <= n; ++k) {
    std::string pager;
    // Tested before k == 1, since a single page is also the first and would otherwise link to a
    // second file that is not written.
    if (n == 1)
      pager = "首页  上一页 下一页 尾页";
    else if (k == 1)
      pager = "首页  上一页 " + link(2, "下一页") + "  " + last();
    else if (k < n)
      pager = link(1, "首页") + "  " + link(k - 1, "上一页") + " " + link(k + 1, "下一页") + "  " + last();
    else
      pager = link(1, "首页") + "  " + link(k - 1, "上一页") + " 下一页  尾页";
    // Built anew for each page because the selected option moves with k.
    if (showTurnTo) {
      pager +=
          " 转到：<select name=\"page\" size=\"1\" "
          "onchange=\"javascript:window.location=this.options[this.selectedIndex].value;\">";
      for (size_t i = 1; i <= n; ++i)
        pager += "<option value=\"" + url(i) + "\"" + (i == k ? " selected" : "") + ">第" + std::to_string(i) +
                 "页</option>";
      pager += "</select>";
    }
    std::string page(fileContent);
    // The closing tags end the table that a list page leaves open, so a list renderer must not
    // close it itself. Each marker in the text gets the same list and pager.
    text::replaceAll(page, kMarker, std::string(pages[k - 1]) + pager + "</td></tr></table>");
    r_.writeSiteFile(std::string(filePath) + Refresh::pageFileName(index, static_cast<long>(k)),
                     r_.published() + r_.replaceRA(page, secondDomain));
  }
  return static_cast<long>(n);
}

Variant FolderPages::RefreshArticleFolder(Args a) {
  static constexpr Kind kFolder{"模板不存在!", "{$GetLastArticleList(", "ArticleDir",
                                [](Refresh& r, const db::Recordset& row, Variant& templateId, std::string& folderPart,
                                   std::string& index, std::string& domain) {
                                  GenerationContext gen = r.generation();
                                  gen.set(gen::kRefreshType, Variant(std::string(gen::kPageArticleFolder)));
                                  gen.set(gen::kRefreshFolderID, Variant(trimmed(row.field("ID"))));
                                  // Compared as trimmed text, so a padded "0" still counts as a
                                  // top-level folder.
                                  gen.set(gen::kRefreshChannelHomeFlag, Variant(trimmed(row.field("TN")) == "0"));
                                  templateId = row.field("FolderTemplateID");
                                  folderPart = row.field("Folder").text();
                                  index = row.field("FolderFsoIndex").text();
                                  domain = trimmed(row.field("FolderDomain"));
                                }};
  return Variant(buildPaged(kFolder, Refresh::rowOf(a[0])));
}

Variant FolderPages::RefreshSpecials(Args a) {
  static constexpr Kind kSpecial{"专题页模板不存在!", "{$GetLastSpecialArticle(", "SpecialDir",
                                 [](Refresh& r, const db::Recordset& row, Variant& templateId, std::string& folderPart,
                                    std::string& index, std::string&) {
                                   GenerationContext gen = r.generation();
                                   gen.set(gen::kRefreshType, Variant(std::string(gen::kPageSpecial)));
                                   // This is the folder the topic belongs to; the topic's own key
                                   // goes into CurrSpecialID.
                                   gen.set(gen::kRefreshFolderID, Variant(trimmed(row.field("FolderID"))));
                                   gen.set(gen::kCurrSpecialID, Variant(trimmed(row.field("ID"))));
                                   templateId = row.field("TemplateID");
                                   // The name is stored without a slash, "city" for example, and
                                   // the link address is not normalised later, so the "/" must be
                                   // added here.
                                   folderPart = row.field("SpecialEName").text() + "/";
                                   index = trimmed(row.field("FsoSpecialIndex"));
                                 },
                                 fillTopicLabels};
  return Variant(buildPaged(kSpecial, Refresh::rowOf(a[0])));
}

Variant FolderPages::RefreshChannelSpecials(Args a) {
  static constexpr Kind kChannel{"频道专题汇总页模板不存在!", "{$GetLastChannelSpecialList(", "SpecialDir",
                                 [](Refresh& r, const db::Recordset& row, Variant& templateId, std::string& folderPart,
                                    std::string& index, std::string&) {
                                   GenerationContext gen = r.generation();
                                   gen.set(gen::kRefreshType, Variant(std::string(gen::kPageChannelSpecial)));
                                   // Works on code points so that a whole character goes: "新闻中心"
                                   // becomes "新闻中". Dropping one byte would leave a broken
                                   // character.
                                   std::u32string name = text::toCodePoints(trimmed(row.field("FolderName")));
                                   if (!name.empty()) name.pop_back();
                                   gen.set(gen::kRefreshFolderName, Variant(text::fromCodePoints(name)));
                                   gen.set(gen::kRefreshFolderID, row.field("ID"));
                                   templateId = Variant(5);
                                   // The row is a folder's, yet the page goes below SpecialDir:
                                   // "news/" gives /Special/news/ in the tests.
                                   folderPart = row.field("Folder").text();
                                   index = row.field("FolderFsoIndex").text();
                                 }};
  return Variant(buildPaged(kChannel, Refresh::rowOf(a[0])));
}

// The row is the template's own, holding both its key and the target file name. Nothing is
// recorded in the generation context.
Variant FolderPages::RefreshCommonPage(Args a) {
  const db::Recordset& row = Refresh::rowOf(a[0]);
  std::string text = r_.templateContent(row.field("TemplateID"));
  if (trimmed(Variant(text)).empty()) text = "模板不存在!";
  StoredLabels labels(r_);
  text = r_.replaceRA(r_.replaceLabelFlag(labels.replaceAllLabel(labels.replaceGeneralLabels(text))), "");
  std::string common = r_.config("CommonDir");
  // Backslashes are dropped, not turned into "/": "html\pages\" becomes "htmlpages". They go
  // first, so that a "/" behind a leading one is then found at the front.
  std::erase(common, '\\');
  if (!common.empty() && common.front() == '/') common.erase(0, 1);
  std::string fileName = row.field("FsoFileName").text();
  requirePlain(common);
  requirePlain(fileName);
  // requirePlain lets an empty name pass, and the path would then be the folder itself.
  if (fileName.empty()) raise(err::InvalidProcedureCall, "the common page has no file name", "Refresh");
  std::string folder = normalisedFolder(r_.config("InstallDir") + common);
  r_.makeFolder(folder);
  r_.writeSiteFile(folder + fileName, r_.published() + text);
  return Variant(true);
}

// Takes the seven values in writePagedList's order and drops its count, returning Empty.
Variant FolderPages::GetPageStr(Args a) {
  writePagedList(a[0].text(), a[1].text(), a[2].text(), a[3].text(), a[4].text(), a[5].text(), a[6].boolean());
  return {};
}

}  // namespace qw::common
