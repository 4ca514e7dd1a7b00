/*
 * Takes one posted form through a fixed order: right, field checks, row lookup for an edit, remote
 * pictures, database write, Session, publishing, answer script. The checks stand before every step
 * with a lasting effect and rely on bareAlertBack ending the request, since the code after a
 * failed check has no branch of its own. Add and edit share one vector of values, which must stay
 * in the order of the column list, and differ in the article content, the file name and the extra
 * columns of an add.
 */
#include "article/items/Article_Add_Save.h"

#include <optional>

#include "article/items/ArticlePublish.h"
#include "cms/Channel.h"
#include "cms/ItemSave.h"
#include "cms/KeyList.h"
#include "cms/SavedMarkup.h"
#include "host/core/ConversionFunctions.h"
#include "host/core/DateFunctions.h"
#include "host/core/Error.h"
#include "host/core/StringFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Request.h"
#include "host/page/Session.h"
#include "host/text/CodePage.h"
#include "host/text/Escape.h"

namespace qw::article {

namespace {

constexpr size_t kTitleLimit = 255;  // characters: the longest title a list or page shows whole

using cms::flagOn;
using cms::unquoted;

}  // namespace

void Article_Add_Save::render() {
  qw::Request& rq = request();
  const std::string action = unquoted(rq.Form("Action").text());
  const bool add = action == "Add";
  // The comparison is case-sensitive: "add" or a missing Action gets an empty page, before any
  // right is tested.
  if (!add && action != "Edit") return;
  if (!services().allowed(1, add ? "QWA10012" : "QWA10013")) services().refuse(Services::Refusal::Back);
  Services& s = services();
  auto form = [&](const char* name) { return rq.Form(name).text(); };
  auto trimmed = [&](const char* name) { return trimmedText(rq.Form(name)); };

  const std::string tid = trimmed("Tid");
  // Quotes are removed before the empty test, so a title made of quotes alone counts as empty.
  const std::string title = unquoted(trimmed("Title"));
  const std::string changes = flagOn(form("Changes")) ? "1" : "0";
  const std::string changesUrl = trimmed("ChangesUrl");
  // For a link article the address takes the place of the content and goes into ArticleContent; a
  // posted Content is then ignored.
  std::string content = changes == "1" ? changesUrl : trimmed("Content");

  if (title.empty()) s.bareAlertBack("文章标题不能为空!");
  // The limit counts characters, not bytes, so a Chinese title may be as long as a Latin one.
  if (text::charCount(title) > kTitleLimit) s.bareAlertBack("文章标题不能超过255个字符!");
  if (changes == "1" && (changesUrl.empty() || changesUrl == "http://")) s.bareAlertBack("请输入文章的链接地址！");
  if (content.empty() || (changes != "1" && cms::savedMarkupBlank(*this, content)))
    s.bareAlertBack("文章内容不能为空!");
  std::string messages;
  // An empty Tid skips the query. Otherwise the folder must exist, belong to channel 1 and not be
  // marked deleted.
  const bool folderOk =
      !tid.empty() &&
      db().query("SELECT COUNT(*) FROM QW_Class WHERE ID = ? AND ChannelID = 1 AND DelTF = 0", {Variant(tid)})
              ->field(0)
              .lng() > 0;
  // The title is compared within the chosen folder and only on an add; an edit would otherwise
  // collide with its own row.
  if (!folderOk) messages += "[文章类别]必选! \n";
  else if (add && db().query("SELECT COUNT(*) FROM QW_Article WHERE Title = ? AND Tid = ?",
                             {Variant(title), Variant(tid)})
                          ->field(0)
                          .lng() > 0)
    messages += "该类别已存在此篇文章! \n";
  if (!messages.empty()) s.bareAlertBack(messages);

  const std::string addDateText = form("AddDate");
  if (!addDateText.empty() && !IsDate(Variant(addDateText))) s.bareAlertBack("添加日期不是有效的日期!");
  // An empty date means the time of saving. CDate runs only on text that IsDate has accepted, so
  // "2026-02-30" never reaches it.
  const Variant addDate = addDateText.empty() ? Now() : CDate(Variant(addDateText));
  const std::string hits = trimmed("Hits"), templateId = trimmedText(rq.item("TemplateID"));
  if (!hits.empty() && !IsNumeric(Variant(hits))) s.bareAlertBack("初始点击数必须是数字!");
  if (!templateId.empty() && !IsNumeric(Variant(templateId))) s.bareAlertBack("文章模板选择错误!");
  std::string ext = trimmed("Fnametype");
  if (ext.empty()) ext = ".html";
  if (!cms::knownPageExtension(ext)) s.bareAlertBack("生成的类型选择错误!");
  long fsoType = 1;
  // Read from the query string, not from the form. A missing, non-numeric or out-of-range value
  // falls back to 1: 9 stays 9, while 0 and 11 become 1.
  if (const Variant q = rq.QueryString("ArticleFsoType"); IsNumeric(q)) fsoType = CLng(q).lng();
  if (fsoType < 1 || fsoType > 10) fsoType = 1;
  std::string specialId = form("SpecialID");
  if (trimmedText(Variant(specialId)).empty()) specialId = "0";

  // Filled only on an edit, and dereferenced only in the edit branch of the write below.
  std::optional<long long> rowId;
  std::string oldFname;
  if (!add) {
    // The lookup stands before the picture copy, so an unknown key ends the request with no files
    // fetched.
    auto rs = db().query("SELECT ID, Fname FROM QW_Article WHERE NewsID = ?", {Variant(trimmedText(rq.item("NewsID")))});
    if (rs->eof()) s.bareAlertBack("参数传递出错!");
    rowId = rs->field(0).lng();
    oldFname = trimmedText(rs->field(1));
  }

  // Remote pictures onto the site (not for a link article).
  if (flagOn(form("BeyondSavePic")) && changes != "1") {
    const std::string folder = cms::remotePictureFolder(s);
    content = s.replaceBeyondUrl(content, folder);
  }

  auto flag = [&](const char* name) { return Variant(static_cast<long>(flagOn(form(name)))); };
  const std::string keyWords = unquoted(trimmed("KeyWords")), author = unquoted(trimmed("Author")),
                    origin = unquoted(trimmed("Origin")), editor = unquoted(trimmed("Editor"));
  // Positions must match kColumns one for one. The empty Variant at index 6 holds the place of
  // ArticleContent, which add and edit fill differently below; a column inserted ahead of it
  // shifts that index.
  std::vector<Variant> values{Variant(tid), Variant(title), Variant(unquoted(form("TitleType"))),
                              Variant(trimmed("TitleFontColor")), Variant(trimmed("TitleFontType")),
                              Variant(unquoted(trimmed("SubTitle"))), Variant(), Variant(std::stol(changes)),
                              flag("PicNews"), Variant(trimmed("PicUrl")), flag("Recommend"), flag("Rolls"),
                              flag("Strip"), flag("Popular"), flag("Verific"), flag("Slide"), flag("Comment"),
                              flag("ShowComment"), flag("BeyondSavePic"), Variant(specialId), Variant(keyWords),
                              Variant(author), Variant(origin), Variant(editor), addDate, Variant(trimmed("Rank")),
                              Variant(templateId.empty() ? 0L : CLng(Variant(templateId)).lng()),
                              Variant(hits.empty() ? 0L : CLng(Variant(hits)).lng()), Variant(fsoType)};
  constexpr const char* kColumns =
      "Tid, Title, TitleType, TitleFontColor, TitleFontType, SubTitle, ArticleContent, Changes, PicNews, PicUrl, "
      "Recommend, Rolls, Strip, Popular, Verific, Slide, Comment, ShowComment, BeyondSavePic, SpecialID, KeyWords, "
      "Author, Origin, Editor, AddDate, Rank, TemplateID, Hits, ArticleFsoType";

  std::string newsId, failure;
  try {
    if (add) {
      // Inner links go in before savedMarkup, so the inserted links pass through it together with
      // the typed content.
      values[6] = Variant(changes == "1" ? content : cms::savedMarkup(*this, s.replaceInnerLink(content)));
      const std::string fname = s.itemFileName(Variant(fsoType), addDate, ext);
      values.emplace_back(fname);
      values.emplace_back(sessionText("Name"));
      // In order these are RefreshTF 0, DelTF 0 and OrderID 1, matching the end of the column list
      // passed to insertItem. Fname and ArticleInput were appended just before them.
      for (long constant : {0L, 0L, 1L}) values.emplace_back(constant);
      newsId = cms::insertItem(db(), s, cms::requiredOpenChannel(1), std::string(kColumns) +
                               ", Fname, ArticleInput, RefreshTF, DelTF, OrderID", std::move(values));
    } else {
      // An edit puts in no inner links; only an add does.
      values[6] = Variant(changes == "1" ? content : cms::savedMarkup(*this, content));
      std::string fname = oldFname;
      const size_t dot = fname.rfind('.');
      // Only the part after the last dot changes, so the page keeps its path and name:
      // "2026/abc.html" with ".htm" becomes "2026/abc.htm". A name without a dot is kept as it is.
      if (dot != std::string::npos) fname = fname.substr(0, dot) + ext;
      values.emplace_back(fname);
      cms::updateItem(db(), cms::requiredOpenChannel(1), std::string(kColumns) + ", Fname", std::move(values), Variant(*rowId));
      newsId = trimmedText(rq.item("NewsID"));
    }
  } catch (const qw::Error& e) {
    // The reason is carried out of the handler, and the alert after it stops the request before
    // the Session and publishing steps.
    failure = e.description();
  }
  if (!failure.empty()) s.bareAlertBack("保存失败:" + failure);

  if (add)
    for (auto [key, value] : {std::pair{"KeyWords", &keyWords}, {"Author", &author}, {"Origin", &origin},
                              {"Editor", &editor}, {"SpecialID", &specialId}})
      session().set(key, Variant(*value));

  if (flagOn(form("Makehtml"))) {
    std::string reason;
    // A failed publish does not undo the save: the row stays stored, and the alert says so along
    // with the reason.
    if (!publishArticle(*this, newsId, reason)) s.alert("文章已保存,发布失败:" + reason);
  }

  auto u = [](const std::string& v) { return text::urlEncode(v); };
  // Values from the form are URL-encoded before they are joined into the addresses inside the
  // script.
  const std::string mode = u(form("DisplayMode")), page = u(form("Page")), folder = u(tid);
  const bool detail = s.config("ShowDetail") == "1";
  const std::string left = "parent.frames['LeftFrame'].LeftInfoFrame.location.href='Article_Left.asp?StatusFlag=1&"
                           "Type=0&ID=" + folder + "';";
  const std::string toolbar =
      "parent.frames['BottomFrame'].location.href='../Split.asp?ButtonSymbol=ViewFolder&FolderID=" + folder + "';";
  std::string script = "<script> parent.frames['MainFrame'].focus();";
  if (add) {
    // Confirming reopens the add form on the same folder; declining shows that folder's list and
    // resets the toolbar frame. The left frame is reloaded in both cases, but only when ShowDetail
    // is "1".
    script += "if (confirm('成功提示:\\n\\n添加文章完成,继续添加文章吗?')){" + std::string(detail ? left : "") +
              "location.href='Article_add.asp?DisplayMode=" + mode + "&FolderID=" + folder + "&Action=Add';}else{ "
              "location.href='Article_main.asp?DisplayMode=" + mode + "&ID=" + folder + "';" + toolbar +
              (detail ? left : "") + "}";
  } else if (!form("KeyWord").empty()) {
    // KeyWord is the search word of the list the edit was opened from, not the article's own
    // KeyWords field. When present, the script returns to the same search page with its filters.
    script += "alert('文章修改成功!');location.href='Article_Main.asp?DisplayMode=" + mode + "&Page=" + page +
              "&KeyWord=" + u(form("KeyWord")) + "&SearchType=" + u(form("SearchType")) + "&StartDate=" +
              u(form("StartDate")) + "&EndDate=" + u(form("EndDate")) +
              "';parent.frames['BottomFrame'].location.href='../Split.asp?ButtonSymbol=ArticleSearch&OpStr=文章管理 "
              ">> <font color=red>搜索结果</font>';";
  } else {
    // The folder is the one just saved, so an article moved from A1 to B leads back to the list of
    // B.
    script += "alert('文章修改成功!');" + std::string(detail ? left : "") + "location.href='Article_Main.asp?DisplayMode=" +
              mode + "&Page=" + page + "&ID=" + folder + "';" + toolbar;
  }
  write(script + "</script>");
}

}  // namespace qw::article
