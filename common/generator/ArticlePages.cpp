#include "common/generator/ArticlePages.h"

#include <filesystem>
#include <vector>

#include "common/generator/GenerationContext.h"
#include "common/generator/PublishedPages.h"
#include "common/generator/PageWrites.h"
#include "common/generator/Refresh.h"
#include "common/generator/StoredLabels.h"
#include "common/labelfunctions/RefreshFunction.h"
#include "common/services/SiteCache.h"
#include "cms/LabelSyntax.h"
#include "cms/SiteFile.h"
#include "host/core/BuildCount.h"
#include "host/core/DateFunctions.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/AsciiText.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

constexpr std::string_view kMissingTemplate = "模板不存在!";
constexpr std::string_view kRelated = "{$GetCorrelativeArticle(";
constexpr std::string_view kRelatedHidden = "[$GetCorrelativeArticle(";
constexpr std::string_view kNextPage = "[NextPage]";

// Cache of the expanded content template, a request value.
constexpr std::string_view kCacheTid = "RefreshArticleContentTid";
constexpr std::string_view kCacheTemplate = "RefreshArticleContentTemplateID";
constexpr std::string_view kCacheText = "RefreshArticleContentTempFileContent";
constexpr std::string_view kCacheKept = "RefreshArticleContentKept";

std::string trimmed(const Variant& v) { return trimmedText(v); }

// A value from a row inside a double-quoted attribute or in text: double
// quotes and angle brackets encoded, "&" left so that stored entities still
// show.
std::string attrValue(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    if (c == '"')
      out += "&quot;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

std::vector<std::string> splitParts(const std::string& body) {
  std::vector<std::string> parts;
  if (body.empty()) return parts;
  for (size_t pos = 0;;) {
    size_t hit = body.find(kNextPage, pos);
    parts.push_back(body.substr(pos, hit == std::string::npos ? hit : hit - pos));
    if (hit == std::string::npos) break;
    pos = hit + kNextPage.size();
  }
  return parts;
}

// The page-navigation bar of page k of n (n >= 2); `folder` is the folder's
// address, `fname` the first page's file name.
std::string navigationBar(std::string_view folder, std::string_view fname, size_t k, size_t n) {
  // Quoted and by the address rule: the folder's address is a stored value.
  auto page = [&](size_t i) {
    return "\"" + text::addressEncode(std::string(folder) + Refresh::pageFileName(fname, static_cast<long>(i))) + "\"";
  };
  std::string bar = "<p><div align=center>";
  if (k == 1)
    bar += "<a href=" + page(2) + ">下一页</a><br>";
  else if (k < n)
    bar += "<a href=" + page(k - 1) + ">上一页</a>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<a href=" + page(k + 1) +
           ">下一页</a><br>";
  else
    bar += "<a href=" + page(n - 1) + ">上一页</a><br>";
  bar += "本文共<font color=red> " + std::to_string(n) + " </font>页,第&nbsp;&nbsp;";
  for (size_t i = 1; i <= n; ++i) {
    if (i == k)
      bar += "[" + std::to_string(i) + "]&nbsp;&nbsp;";
    else
      bar += "<a href=" + page(i) + ">[" + std::to_string(i) + "]</a>&nbsp;&nbsp;";
    if (n > 10 && i % 10 == 0) bar += "<br>";
  }
  return bar + "页</div></p>";
}

// Whether the expanded shell of `text` (its stored and site-wide labels
// already in) may be kept between requests: every function label left is
// one whose output comes from the configuration, the folders and the
// articles' stamped columns, the current folder and the day alone. A
// list ordered by hit counts changes with every visit and is not kept.
bool keepableShell(std::string_view text) {
  std::string call;
  for (std::string_view label : cms::functionLabelMatches(text)) {
    if (!cms::functionCallText(label, call)) continue;  // no call: it stays as written
    const std::string lower = text::asciiLower(call);
    const std::string name = lower.substr(0, lower.find(','));
    if (name == "getlocation") continue;
    if (name == "getarticlelist" && lower.find("hits") == std::string::npos) continue;
    return false;
  }
  return true;
}

// The local day, for lists that mark the items of today.
std::string today() { return Date().text(); }

bool flagSet(const db::Recordset& row, std::string_view column) {
  const Variant& v = row.field(column);
  return !v.isNull() && !v.isEmpty() && trimmedText(v) == "1";
}

}  // namespace

bool ArticlePages::build(const db::Recordset& row) {
  std::string tid = trimmed(row.field("Tid"));
  GenerationContext gen = r_.generation();
  gen.set(gen::kRefreshType, Variant(std::string(gen::kPageArticleContent)));
  gen.set(gen::kRefreshFolderID, Variant(tid));
  gen.set(gen::kRefreshArticleID, Variant(trimmed(row.field("NewsID"))));

  const Variant& templateId = row.field("TemplateID");
  std::string t = r_.templateContent(templateId);
  if (trimmed(Variant(t)).empty()) t = kMissingTemplate;

  auto folders = sitecache::folders(r_.context(), r_.db());
  const sitecache::FolderRow* folderRow = folders->find(tid);
  if (!folderRow) raise(err::InvalidProcedureCall, "the article's folder does not exist", "Refresh");
  std::string folderDomain = trimmed(Variant(folderRow->domain));
  std::string folder = folderRow->folder;
  std::string fname = trimmed(row.field("Fname"));
  if (!Refresh::isPlainRelativePath(fname) || (!folder.empty() && !Refresh::isPlainRelativePath(folder)))
    raise(err::InvalidProcedureCall, "the article's file name leaves its folder", "Refresh");
  Refresh::pageFileName(fname, 2);  // raises for a name without extension, before anything is written

  std::string directory = r_.config("InstallDir") + r_.configFolder("ArticleDir") + folder;
  std::string first = directory + fname;

  std::vector<std::string> parts = splitParts(row.field("ArticleContent").text());
  if (parts.empty()) return false;
  publishedpages::PageFiles files{r_.server().siteRoot().string(), {}, {}, {}};
  for (size_t k = 1; k <= parts.size(); ++k)
    files.sitePaths.push_back(directory + Refresh::pageFileName(fname, static_cast<long>(k)));

  // A page built from a kept shell (see shell()) is made of its template's
  // text, the configuration, the day and the generator comment as a whole,
  // and of what it shows of the rows it reads in part: the expanded shell
  // (stored labels and snippets, folders and lists in), its own row, its
  // folder and the titles of its neighbours. Such a page is noted once
  // written; while none of these has changed and its files are as it left
  // them, building it again would write the same bytes. A page that draws
  // on more (the related articles, the origin's dictionary row, a list the
  // stamps do not keep true) is built every time.
  const std::string comment = r_.published();
  const std::string day = today();
  const std::string source = std::to_string(publishedpages::mix(publishedpages::mix(0, t), day));
  uint64_t signature = publishedpages::mix(0, source);
  for (const std::string& part : {comment, tid, templateId.text(), row.field("ID").text(), trimmed(row.field("NewsID"))})
    signature = publishedpages::mix(signature, part);
  static constexpr std::string_view kWhole[] = {"QW_Config"};
  static constexpr std::string_view kShown[] = {"QW_Class", "QW_Article", "QW_Label", "QW_JSFile"};
  const publishedpages::Inputs inputs{kWhole, kShown, signature};
  const publishedpages::Found found = publishedpages::find(r_.context(), r_.db(), inputs, files);
  if (found.current) return true;

  // The shell: the template with every label but the article's own
  // expanded. A kept one (see shell()) is made of the template's text, the
  // folder and the day and of the stamped rows alone, so it is kept between
  // requests under their stamps, keyed by the template's text as fetched: a
  // run's next page of the folder takes it without expanding a label.
  bool kept = false;
  const std::string x = sitecache::keptText(
      r_.context(), r_.db(), {"QW_Config", "QW_Class", "QW_Article", "QW_Label", "QW_JSFile"},
      "article-page-shell\n" + tid + "\n" + day + "\n" + t,
      [&](bool& keep) {
        StoredLabels labels(r_);
        t = labels.replaceAllLabel(t);
        if (t.find(kRelated) != std::string::npos) {
          keep = false;
          text::replaceAll(t, kRelated, kRelatedHidden);
          return r_.replaceLabelFlag(labels.replaceGeneralLabels(t));
        }
        if (gen.text(kCacheTemplate) != templateId.text() || trimmed(gen.value(kCacheTid)) != tid ||
            gen.text(kCacheText).empty()) {
          gen.set(kCacheTid, row.field("Tid"));
          gen.set(kCacheTemplate, Variant(templateId.text()));
          gen.set(kCacheKept, Variant());
          bool k = false;
          gen.set(kCacheText, Variant(shell(labels.replaceGeneralLabels(t), day, k)));
          // Which text and day a kept shell was made of: a later page of the
          // request takes the shell as it is, even from a template edited since.
          if (k) gen.set(kCacheKept, Variant(source));
        }
        keep = gen.text(kCacheKept) == source;
        return gen.text(kCacheText);
      },
      &kept);
  const bool recorded = kept && r_.readsAreCurrent() && x.find(kRelatedHidden) == std::string::npos &&
                        (x.find("{$GetArticleOrigin}") == std::string::npos || trimmed(row.field("Origin")).empty());
  std::string folderAddress = r_.folderPath(tid);
  uint64_t shown = 0;
  if (recorded) {
    shown = shownHash(row, x, *folderRow, folderAddress);
    if (found.found && found.shown == shown) {
      publishedpages::confirm(r_.context(), r_.db(), inputs, files, found);
      return true;
    }
  }

  // Confined to the site folder before anything is built or written (a page
  // found holding above was confined when it was written).
  for (const std::string& sitePath : files.sitePaths) files.diskPaths.push_back(r_.server().MapPath(sitePath));
  countPageBuilt();
  std::error_code noFolder;
  if (!std::filesystem::is_directory(std::filesystem::path(files.diskPaths.front()).parent_path(), noFolder))
    r_.makeFolder(first.substr(0, first.rfind('/') + 1));
  PageWrites writes(r_.context());
  for (size_t k = 1; k <= parts.size(); ++k) {
    std::string body = parts[k - 1];
    if (parts.size() > 1) body += navigationBar(folderAddress, fname, k, parts.size());
    std::string y = x;
    if (y.find(kRelatedHidden) != std::string::npos) {
      text::replaceAll(y, kRelatedHidden, kRelated);
      y = r_.replaceLabelFlag(y);
    }
    y = fillArticleLabels(row, std::move(y), body);
    y = r_.replaceRA(y, folderDomain);
    writes.write(files.diskPaths[k - 1], comment + y);
  }
  if (recorded) writes.note(r_.db(), inputs, shown, files);
  return true;
}

uint64_t ArticlePages::shownHash(const db::Recordset& row, const std::string& shell, const sitecache::FolderRow& folder,
                                 const std::string& folderAddress) {
  using publishedpages::mix;
  uint64_t h = publishedpages::mixRow(mix(mix(mix(mix(0, shell), folder.folder), folder.domain), folderAddress), row);
  // The neighbours' titles and addresses, where the shell shows them.
  for (const char* which : {"Prev", "Next"})
    if (shell.find(std::string("{$Get") + which + "Article}") != std::string::npos)
      h = mix(h, prevNextLink(row.field("ID"), trimmedText(row.field("Tid")), which));
  return h;
}

std::string ArticlePages::shell(const std::string& text, const std::string& day, bool& kept) {
  kept = false;
  if (!keepableShell(text)) return r_.replaceLabelFlag(text);
  bool failed = false;
  std::string out = r_.replaceLabelFlag(text, &failed);
  kept = !failed && today() == day;
  return out;
}

std::string ArticlePages::fillArticleLabels(const db::Recordset& row, std::string page, std::string& body) {
  // Written into addresses below: a site address that would run script is "#".
  const std::string site = text::addressEncode(r_.siteDomain());
  auto has = [&page](std::string_view label) { return page.find(label) != std::string::npos; };
  auto fill = [&page](std::string_view label, const std::string& value) { text::replaceAll(page, label, value); };
  // Each step on its own: a step that fails leaves its label and the next runs.
  auto step = [](const std::function<void()>& f) { ignoreErrors(f); };
  auto text = [&row](std::string_view column) { return row.field(column).text(); };
  auto html = [&row](std::string_view column) { return text::htmlEncode(row.field(column).text()); };

  step([&] {
    if (trimmedText(row.field("Changes")) == "1") {
      // The address is a stored value, not markup: one with a script scheme links nowhere.
      std::string address = trimmedText(Variant(body));
      body = "<p><br><br><font color=red>本文章是链接外部文章内容。链接地址为：</font> <a href=\"" +
             text::addressEncode(address) + "\" target=\"_blank\">" + text::htmlEncode(address) + "</a>";
    }
  });
  step([&] {
    if (!has("{$GetArticleSize}")) return;
    body = "<Span ID=\"ArticleContentArea\">" + body + "</Span>";
    fill("{$GetArticleSize}",
         "<SCRIPT Language=Javascript>function ContentSize(size){document.all.ArticleContentArea.style.fontSize=size+"
         "\"px\";}</SCRIPT>【字体：<A href=\"javascript:ContentSize(16)\">大</A> <A "
         "href=\"javascript:ContentSize(14)\">中</A> <A href=\"javascript:ContentSize(12)\">小</A>】");
  });
  step([&] { fill("{$GetArticleContent}", body); });
  std::string tid = text("Tid"), newsId = text("NewsID");
  step([&] {
    if (!has("{$GetArticleAction}")) return;
    fill("{$GetArticleAction}",
         "【<A href=\"" + site + "Common/Comment.asp?ChannelID=1&Classid=" + tid + "&InfoID=" + newsId +
             "\" target=\"_blank\">发表评论</A>】【<A href=\"" + site + "Common/SendMail.asp?ArticleID=" + newsId +
             "\" target=\"_blank\">告诉好友</A>】【<A href=\"" + site + "Common/Print.asp?ArticleID=" + newsId +
             "\" target=\"_blank\">打印此文</A>】【<A "
             "href=\"javascript:window.close();\">关闭窗口</A>】");
  });
  step([&] { fill("{$GetArticleTitle}", html("Title")); });
  step([&] { fill("{$GetSubArticleTitle}", html("SubTitle")); });
  step([&] {
    std::string author = trimmedText(row.field("Author"));
    fill("{$GetArticleAuthor}", author.empty() ? std::string("佚名") : html("Author"));
  });
  step([&] { fill("{$GetArticleEditor}", row.field("Editor").isNull() ? html("ArticleInput") : html("Editor")); });
  step([&] { fill("{$GetArticleInput}", html("ArticleInput")); });
  step([&] {
    if (!has("{$GetArticleOrigin}")) return;
    std::string origin = trimmedText(row.field("Origin"));
    std::string value = "本站原创";
    if (!origin.empty()) value = qw::call(r_.labelFunctions(), "GetOrigin", text("Origin")).text();
    fill("{$GetArticleOrigin}", value);
  });
  step([&] {
    if (!has("{$GetArticleProperty}")) return;
    struct Badge {
      const char* column;
      const char* html;
    };
    static constexpr Badge kBadges[] = {
        {"Recommend",
         "<span title=\"推荐文章\" style=\"cursor:default\"><font color=\"green\">荐</font></span>&nbsp;&nbsp;"},
        {"Popular",
         "<span title=\"热门文章\" style=\"cursor:default\"><font color=\"red\">热</font></span>&nbsp;&nbsp;"},
        {"Strip",
         "<span title=\"今日头条\" style=\"cursor:default\"><font color=\"#0000ff\">头</font></span>&nbsp;&nbsp;"},
        {"Rolls",
         "<span title=\"滚动文章\" style=\"cursor:default\"><font color=\"#F709F7\">滚</font></span>&nbsp;&nbsp;"},
        {"Slide", "<span title=\"幻灯片文章\" style=\"cursor:default\"><font color=\"black\">幻</font></span>&nbsp;"},
    };
    std::string badges;
    for (const auto& b : kBadges)
      if (flagSet(row, b.column)) badges += b.html;
    fill("{$GetArticleProperty}", badges + "   " + html("Rank"));
  });
  step([&] {
    if (!has("{$GetArticleHits}")) return;
    // The script counts the view, as the picture and download pages' do.
    fill("{$GetArticleHits}", "<Script Language=\"Javascript\" Src=\"" + site +
                                  "Common/GetArticleHits.asp?Action=Count&ArticleID=" + newsId + "\"></Script>");
  });
  step([&] {
    if (has("{$GetArticleDate}"))
      fill("{$GetArticleDate}", RefreshFunction::formatDate(row.field("AddDate"), Variant(6)).text());
  });
  bool comments = flagSet(row, "Comment");
  step([&] {
    if (!has("{$GetShowComment}")) return;
    fill("{$GetShowComment}", comments ? "<Script Language=\"Javascript\" Src=\"" + site +
                                             "Common/GetComment.asp?ChannelID=1&ClassID=" + tid + "&InfoID=" + newsId +
                                             "\"></Script>"
                                       : std::string());
  });
  step([&] {
    if (has("{$GetWriteComment}"))
      fill("{$GetWriteComment}", comments ? commentForm("1", tid, newsId, site) : std::string());
  });
  step([&] {
    if (has("{$GetPrevArticle}")) fill("{$GetPrevArticle}", prevNextLink(row.field("ID"), tid, "Prev"));
  });
  step([&] {
    if (has("{$GetNextArticle}")) fill("{$GetNextArticle}", prevNextLink(row.field("ID"), tid, "Next"));
  });
  return page;
}

std::string ArticlePages::prevNextLink(const Variant& nowId, std::string_view tid, std::string_view which) {
  std::string kind = trimmedText(Variant(std::string(which)));
  bool prev = kind == "Prev";
  if (!prev && kind != "Next") return "";
  std::string folder = trimmedText(Variant(std::string(tid)));
  // The link goes to the first of the folder's approved articles on that
  // side of NowID in date order (ties by row number), from the folder's
  // article order (kept while no article of the site changes).
  auto order = sitecache::articleOrder(r_.context(), r_.db(), folder);
  const sitecache::ArticleOrder::Link* link = prev ? order->prev(nowId.dbl()) : order->next(nowId.dbl());
  if (!link) return "没有了";
  const std::string& title = link->title;
  const std::string& fname = link->fname;
  return "<a href=\"" + attrValue(text::scriptlessAddress(r_.folderPath(folder) + fname)) + "\" title=\"" +
         attrValue(title) + "\">" + attrValue(title) +
         "</a>";
}

std::string ArticlePages::commentForm(std::string_view c, std::string_view k, std::string_view i, std::string_view d) {
  std::string D(d), C(c), K(k), I(i);
  return "<table width=\"98%\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\" "
         "class=\"comment_write_table\">\r\n"
         "<form accept-charset=\"GB18030\" name=\"form1\" action=\"" +
         D + "Common/CommentSave.asp\" method=\"post\">\r\n<input type=\"hidden\" value=\"" + C +
         "\" name=\"ChannelID\"><input type=\"hidden\" value=\"" + K +
         "\" name=\"ClassID\"><input type=\"hidden\" value=\"" + I +
         "\" name=\"InfoID\">"
         "<tr><td height=\"30\" colspan=\"2\" class=\"comment_write_title\">发表评论</td></tr>\r\n"
         "<tr>\r\n"
         "  <td height=\"30\" colspan=\"2\" align=\"center\">你的昵称:    <input name=\"UserName\" type=\"text\" "
         "id=\"UserName\" style=\"width:30%\"/>&nbsp;邮件:    <input name=\"Email\" type=\"text\" id=\"Email\" "
         "style=\"width:30%\" /></td>\r\n"
         "  </tr>\r\n  <tr>\r\n"
         "    <td width=\"80\" align=\"center\"><div align=\"center\">评论内容:</div></td>\r\n"
         "    <td height=\"25\" align=\"center\" width=\"90%\"><textarea name=\"Content\" rows=\"6\" id=\"Content\" "
         "style=\"width:98%\"></textarea></td>\r\n"
         "  </tr>\r\n  <tr>\r\n"
         "    <td height=\"25\" colspan=\"2\" align=\"center\"><input type=\"submit\" name=\"Submit\" "
         "value=\"提交发表\" />    <a href=\"" +
         D + "Common/Comment.asp?ChannelID=" + C + "&ClassID=" + K + "&InfoID=" + I +
         "\" target=\"_blank\">查看全部评论</a></td>\r\n"
         "  </tr>\r\n  </form>\r\n</table>";
}

Variant ArticlePages::RefreshArticleContent(Args a) { return Variant(build(Refresh::rowOf(a[0]))); }

Variant ArticlePages::ReplaceNewsContent(Args a) {
  std::string body = a[2].text();
  a[1] = Variant(fillArticleLabels(Refresh::rowOf(a[0]), a[1].text(), body));
  a[2] = Variant(body);
  return a[1];
}

Variant ArticlePages::ReplacePrevNextArticle(Args a) { return Variant(prevNextLink(a[0], a[1].text(), a[2].text())); }

Variant ArticlePages::GetWriteComment(Args a) {
  return Variant(commentForm(text::attrEncode(a[0].text()), text::attrEncode(a[1].text()),
                             text::attrEncode(a[2].text()), text::addressEncode(a[3].text())));
}

}  // namespace qw::common
