/*
 * Takes one article address through to a stored row and an HTML report, advancing the caller's
 * counters on the way. The cuts yield a title and content; the later steps rewrite those same two
 * strings in a fixed order, and only the cleaned result reaches ArticleStore. Date, author, origin
 * and cut keywords come from the first page, not from the joined ones. Each return from run has
 * raised exactly one of failed, duplicates or success, which is what makes handled() usable as the
 * report's number.
 */
#include "collect/engine/ArticlePipeline.h"

#include <set>

#include "collect/engine/ArticleStore.h"
#include "cms/ContentCleaner.h"
#include "collect/engine/ContentPictures.h"
#include "collect/engine/FilterRules.h"
#include "collect/engine/HttpFetch.h"
#include "collect/engine/MarkerCut.h"
#include "collect/engine/TextCleaners.h"
#include "host/core/ConversionFunctions.h"
#include "host/core/DateFunctions.h"
#include "host/core/Error.h"
#include "host/core/StringFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/text/CaseFold.h"
#include "host/text/CodePage.h"
#include "host/page/StoredMarkup.h"
#include "host/text/Escape.h"
#include "host/text/StoredAddress.h"

namespace qw::collect {

// The repeat texts begin with a closing font tag because the report opens that tag just before the
// title or address.
const RunKind kFastRun{true, "</font> 的记录已存在，不给予采集。<br>", "获取网页源码失败"};
const RunKind kSteadyRun{false, "</font> 的记录已存在，不予采集。<br>", "分析源码错误"};

namespace {

using item::Column;
using text::attrEncode;
using text::htmlEncode;


constexpr size_t kFieldLimit = 255;

struct Switch {
  Column column;
  const char* tag;  // nullptr: all tags (nohtml)
  int way;
  bool tableOnly;
};
// The rows are applied in this order. The null tag of Script_Html selects noHtml, and it stands
// last so that the single-tag rules still find their tags.
const Switch kSwitches[] = {
    {item::Script_Iframe, "Iframe", 1, false}, {item::Script_Object, "Object", 2, false},
    {item::Script_Script, "Script", 2, false}, {item::Script_Div, "Div", 3, false},
    {item::Script_Table, "table", 3, true},    {item::Script_Tr, "tr", 3, true},
    {item::Script_Td, "td", 3, true},          {item::Script_Span, "Span", 3, false},
    {item::Script_Img, "Img", 3, false},       {item::Script_Font, "Font", 3, false},
    {item::Script_A, "A", 3, false},           {item::Script_Html, nullptr, 0, false},
};

std::string cut(const std::string& page, const CollectItem& it, Column start, Column end) {
  std::string s = it.text(start), e = it.text(end);
  return MarkerCut::body(Variant(page), s, e, false, false);
}

// A failed cut or fetch travels as the text kFalse, not as a bool, so it has to be tested for
// before the string is used as content.
bool missing(const std::string& s) { return s.empty() || s == kFalse; }

std::string firstChars(const std::string& s, size_t n) {
  // The limit counts characters and charOffset turns it into a byte position, so a multi-byte
  // character is not split.
  return text::charCount(s) > n ? s.substr(0, text::charOffset(s, n)) : s;
}

// Author or origin by its type: 1 cut, 2 fixed, else the default.
std::string byType(const std::string& page, const CollectItem& it, Column type, Column start, Column end,
                   Column fixed, const char* fallback) {
  std::string v;
  switch (it.number(type)) {
    case 1: v = cut(page, it, start, end); break;
    case 2: v = it.text(fixed); break;
    default: v = fallback;
  }
  v = TextCleaners::fpHtmlEnCode(Variant(v));
  // The test follows the cleaning, so a cut that failed and a value that the cleaning emptied both
  // end as the fallback.
  if (missing(v)) v = fallback;
  return firstChars(v, kFieldLimit);
}

Variant articleDate(const std::string& page, const CollectItem& it) {
  switch (it.number(item::UpdateType)) {
    case 1: {
      // A cut date needs both UpdateType 1 and a DateType other than 0.
      if (it.number(item::DateType) == 0) return Now();
      std::string d = TextCleaners::fpHtmlEnCode(Variant(cut(page, it, item::DsString, item::DoString)));
      // Lower case lets "&NBSP;" match the replacement below as well. Text that is still no date
      // after trimming falls back to the current time.
      d = text::toLower(d);
      TextCleaners::replaceAll(d, "&nbsp;", " ");
      const Variant text(trimmedText(Variant(d)));
      return IsDate(text) ? CDate(text) : Now();
    }
    case 2: return IsDate(it.value(item::UpdateTime)) ? CDate(it.value(item::UpdateTime)) : Now();
    default: return Now();
  }
}

std::string keywords(const std::string& page, const std::string& title, const CollectItem& it) {
  std::string k;
  switch (it.number(item::KeyType)) {
    case 0: k = TextCleaners::createKeyWord(Variant(title), 2); break;
    case 1:
      k = TextCleaners::createKeyWord(
          Variant(TextCleaners::fpHtmlEnCode(Variant(cut(page, it, item::KsString, item::KoString)))), 2);
      break;
    // 253 characters and the two bars make 255, the same limit as kFieldLimit.
    case 2: k = "|" + firstChars(TextCleaners::fpHtmlEnCode(it.value(item::KeyStr)), 253) + "|"; break;
    default: break;
  }
  return missing(k) ? std::string() : k;
}

long countEntries(const std::string& files) {
  // Entries are one more than bars: "a|b|c" has two bars and gives 3. Empty text needs its own
  // answer, or it would count as 1.
  if (files.empty()) return 0;
  long n = 1;
  for (char c : files) n += c == '|';
  return n;
}

std::string number(long n) { return std::to_string(n); }

}  // namespace

ArticlePipeline::Outcome ArticlePipeline::run(const std::string& url, Counters& n) {
  const CollectItem& it = *s_.item;
  Outcome out;
  ArticleStore store(services_, site_, items_, it);
  // The common end of a failed article: it counts the failure, sets the report and, outside a
  // test, records the reason. Callers must return its result at once, since a second call would
  // count the article twice.
  auto fail = [&](const std::string& message, const std::string& reason) {
    ++n.failed;
    out.message = message;
    if (!s_.test) store.recordFailure(url, reason);
    return out;
  };

  // This stands before the fetch, so a known address costs no request. It bypasses fail because a
  // repeat must not write another history row.
  if (!s_.test && s_.history) {
    if (auto row = s_.history->find(url)) {
      ++n.failed;
      // failed is raised first so that the number includes this article: after four handled
      // articles it reads 5. A failed row keeps its reason in title, hence the address is shown in
      // its place and the title below as the reason.
      out.message = "No:<font color=red>" + number(n.handled()) + "</font><br>目标文章：<font color=red>" +
                    htmlEncode(row->success ? row->title : url) + s_.kind->repeatedText + "采集时间：" +
                    htmlEncode(row->collectedAt.text()) + "<br>文章来源：" + text::StoredAddress::link(url, htmlEncode(url), "target=_blank") + "<br>采集结果：" +
                    (row->success ? std::string("成功")
                                  : "失败<br>失败原因：" + htmlEncode(TextCleaners::fpHtmlEnCode(Variant(row->title)))) +
                    "<br>提示信息：如想再次采集，请先将该文章的历史记录<font color=red>删除</font><br>";
      return out;
    }
  }

  const std::string page = HttpFetch::getPage(Variant(url));
  if (page == kFalse) return fail("<br>在获取：" + htmlEncode(url) + "文章源码时发生错误！", s_.kind->fetchFailure);
  std::string title = cut(page, it, item::TsString, item::ToString);
  if (missing(title)) return fail("<br>在分析：" + htmlEncode(url) + "的文章标题时发生错误", "<br>标题分析错误");
  std::string content = cut(page, it, item::CsString, item::CoString);
  // Built before the filters touch the title, so every later content failure is recorded under the
  // title as it was cut.
  const std::string contentFailure = TextCleaners::fpHtmlEnCode(Variant(title)) + "<br>正文分析错误";
  if (missing(content)) return fail("<br>在分析：" + htmlEncode(url) + "的文章正文时发生错误", contentFailure);

  long pages = 1;
  if (it.number(item::NewsPaingType) == 1) {
    // Seeding the set with the article's own address stops a next link that leads back to the
    // first page.
    std::set<std::string> fetched{url};
    std::string current = page;
    // The limit counts further pages, so an article can reach 101 pages with its first.
    for (int i = 0; i < kMaxPages; ++i) {
      std::string s = it.text(item::NPsString), e = it.text(item::NPoString);
      const std::string link =
          TextCleaners::fpHtmlEnCode(Variant(MarkerCut::paging(Variant(current), s, e, false, false)));
      if (missing(link)) break;
      std::string next = it.text(item::NewsPaingStr);
      // Without a pattern the cut link is itself the address, resolved against the article's url.
      // With one, only "{$ID}" is filled in: "show_{$ID}.htm" and link "2" give "show_2.htm".
      if (next.empty()) {
        next = MarkerCut::definiteUrl(Variant(link), Variant(url));
      } else {
        TextCleaners::replaceAll(next, "{$ID}", link);
      }
      if (missing(next) || !fetched.insert(next).second) break;
      const std::string more = HttpFetch::getPage(Variant(next));
      // A page that cannot be fetched fails the whole article, whereas a page without a content
      // cut merely ends the paging and keeps what was joined so far.
      if (more == kFalse) return fail("<br>在获取：" + htmlEncode(next) + "文章源码时发生错误！", s_.kind->fetchFailure);
      const std::string part = cut(more, it, item::CsString, item::CoString);
      if (part == kFalse) break;
      ++pages;
      content += it.text(item::NewsPaingHtml) + part;
      // The next link is looked for in the page just fetched; staying on the first page would find
      // the same link again and stop.
      current = more;
    }
  }

  ArticleStore::Article a;
  long images = 0;
  bool duplicate = false;
  // Any Error from here to the store becomes one failed article, so the run can go on. The
  // picture, success and duplicate counters move only after the block, so a failed article adds
  // nothing to them.
  try {
    // The filters see the title with its markup, before fpHtmlEnCode cleans it; swapping the two
    // would change what a rule can match.
    FilterRules::apply(s_.filters, it.number(item::ItemID), title, content);
    title = TextCleaners::fpHtmlEnCode(Variant(title));
    for (const Switch& sw : kSwitches) {
      // The three table rows are skipped in the steady run even when the item has them switched
      // on.
      if (!it.on(sw.column) || (sw.tableOnly && !s_.kind->tableSwitches)) continue;
      content = sw.tag ? TextCleaners::scriptHtml(content, sw.tag, sw.way) : TextCleaners::noHtml(Variant(content));
    }
    const std::string channelDir = it.text(item::ChannelDir);
    content = TextCleaners::ubbCode(content, s_.baseFolder, channelDir);
    a.date = articleDate(page, it);
    a.author = byType(page, it, item::AuthorType, item::AsString, item::AoString, item::AuthorStr, "佚名");
    a.origin = byType(page, it, item::CopyFromType, item::FsString, item::FoString, item::CopyFromStr, "不详");
    a.keywords = keywords(page, title, it);
    std::string files;
    // A test run never asks for remote pictures to be saved, whatever the item says.
    bool save = !s_.test && it.number(item::BeyondSavePic) == 1;
    content = ContentPictures::replaceSaveRemoteFile(ctx_, s_.pictureFolder, files, content, s_.baseFolder, channelDir,
                                                     save, url);
    content = ContentPictures::replaceSwfFile(content, url);
    images = countEntries(files);
    // Cleaning comes after the tag, picture and movie steps, so the markup they write passes
    // through it too before the store.
    a.content = cms::ContentCleaner::clean(content);
    a.title = title;
    a.inputter = s_.inputter;
    a.editor = s_.editor;
    a.url = url;
    if (!s_.test) {
      const ArticleStore::Saved saved = store.save(a);
      out.articleId = saved.articleId;
      duplicate = saved.duplicate;
    }
  } catch (const Error&) {
    return fail("<br>在分析：" + htmlEncode(url) + "的文章正文时发生错误", contentFailure);
  }
  n.images += images;
  if (duplicate) {
    ++n.duplicates;
  } else {
    ++n.success;
    out.stored = true;
  }
  std::string shown = a.content;
  // Only the copy for the preview gets real addresses; the stored content keeps the placeholder.
  // The report cleans this copy once more, after the substitution has changed it.
  if (!s_.test) TextCleaners::replaceAll(shown, "[InstallDir_ChannelDir]", s_.baseFolder + it.text(item::ChannelDir) + "/");
  // The counters have already moved, so handled() includes this article.
  out.message = "No:<font color=red>" + number(n.handled()) + "</font><br>文章标题：<font color=red>" +
                htmlEncode(a.title) + "</font>" + (duplicate ? "（栏目中已有同名文章，不重复保存）" : "") +
                "<br>更新时间：" + htmlEncode(a.date.text()) + "<br>文章作者：" +
                htmlEncode(a.author) + "<br>文章来源：" + htmlEncode(a.origin) + "<br>采集页面：" +
                text::StoredAddress::link(url, htmlEncode(url), "target=_blank") + "<br>其它信息：分页--" + number(pages) +
                " 页，图片--" + number(images) + " 张<br>正文预览：" +
                (s_.preview ? "<br>" + StoredMarkup::framed(cms::ContentCleaner::clean(shown)).markup() : std::string("您没有启用正文预览功能")) +
                "<br><br>关 键 字：" + htmlEncode(a.keywords);
  return out;
}

}  // namespace qw::collect
