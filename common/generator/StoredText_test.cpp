// Stored names, titles and addresses reach pages as text. A hostile value
// goes into every text column that an administrator with one right (or a
// visitor) can fill and that the site shows, except the columns that are
// markup by design or structure (keys, paths, file names, call texts); then
// every kind of page is built and every public page fetched, and no page
// may hold markup or script made of the value. A console page's address as
// the value: no console page links, shows or opens it with the console's
// Referer.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <span>

#include "cms/LabelDispatch.h"
#include "common/generator/GeneratorTestSite.h"
#include "host/db/Link.h"
#include "host/fs/FileIO.h"
#include "host/text/AsciiText.h"

namespace qw::common::test {
namespace {

struct Hostile {
  const char* name;
  const char* value;
};

void PrintTo(const Hostile& h, std::ostream* os) { *os << h.value; }

const Hostile kHostile[] = {
    {"tag", "<qx7>"},
    {"scriptEnd", "</script><qx7>"},
    {"attribute", "\"><img src=x onerror=qx7()>"},
    {"script", "'};qx7();//"},
    {"address", "javascript:qx7()"},
    {"consoleAddress", "http://x.com.cn/admin/qx7.asp"},
};

// The tags and window.open calls of a console page that lead to or load the
// console address above and would send the page's Referer with it, each on
// a line; "" when none. (Markup in a sandboxed frame's srcdoc is
// entity-encoded: no tag here.)
std::string lentReferer(const std::string& page) {
  std::string found;
  static const std::regex tag(R"re(<(a|area|img|iframe|frame|script|link)\s[^>]*>)re", std::regex::icase);
  for (std::sregex_iterator m(page.begin(), page.end(), tag), end; m != end; ++m) {
    const std::string t = text::asciiLower((*m)[0].str()), name = text::asciiLower((*m)[1].str());
    static const std::regex names(R"re(\s(href|src)\s*=\s*["']?\s*http://x\.com\.cn/admin/qx7)re");
    if (!std::regex_search(t, names)) continue;
    const bool link = name == "a" || name == "area";
    if (t.find(link ? "rel=\"noreferrer noopener\"" : "referrerpolicy=\"no-referrer\"") == std::string::npos)
      found += "\n  " + (*m)[0].str();
  }
  static const std::regex open(R"re(window\.open\([^)]*\))re");
  for (std::sregex_iterator m(page.begin(), page.end(), open), end; m != end; ++m) {
    const std::string call = (*m)[0].str();
    if (call.find("('http://x.com.cn/admin/qx7") != std::string::npos && call.find("noreferrer") == std::string::npos)
      found += "\n  " + call;
  }
  return found;
}

// Tables whose rows the site shows.
const char* const kTables[] = {"QW_Class",     "QW_Article",   "QW_Photo",     "QW_DownLoad",   "QW_Special",
                               "QW_Announce",  "QW_Link",      "QW_LinkFolder", "QW_Origin",    "QW_KeyWords",
                               "QW_Label",     "QW_JSFile",    "QW_Template",  "QW_DownServer", "QW_DownParam",
                               "QW_Comment",   "QW_LabelFolder"};

// The collector's tables whose rows its console shows.
const char* const kCollectTables[] = {"QW_CollectItem", "QW_Filters", "QW_History", "QW_Article"};

// Columns (lower case) that keep the arranged value: keys and references,
// paths and file names, call texts, and (as "table.column") the markup.
const std::set<std::string> kKept = {
    "id", "newsid", "picid", "downid", "tid", "ts", "tn", "folder", "folderfsoindex", "articlefnametype",
    "folderdomain", "fname", "folderid", "specialid", "jsid", "templatefilename", "fsofilename", "specialename",
    "fsospecialindex", "jsname", "jsfilename", "labelname", "parentid", "classid", "infoid", "password", "userip",
    "downurls", "picurls", "itemid", "articleid", "channeldir",
    // markup by design
    "qw_article.articlecontent", "qw_photo.picturecontent", "qw_download.downcontent", "qw_announce.content",
    "qw_template.templatecontent", "qw_label.labelcontent", "qw_jsfile.jsconfig"};

// The value a label is given for a parameter, by the parameter's name.
std::string valueFor(std::string_view param) {
  static const std::pair<const char*, const char*> kValues[] = {
      {"FolderID", "0"},         {"SpecialID", "s1"},      {"ChannelID", "1"},     {"IncludeSubClass", "1"},
      {"ShowClassName", "1"},    {"OpenType", "_blank"},   {"RowHeight", "20"},    {"TitleLen", "60"},
      {"ColNumber", "1"},        {"ColNum", "1"},          {"ShowPicFlag", "1"},   {"NavType", "0"},
      {"Nav", "·"},              {"MoreLinkType", "0"},    {"MoreLink", "更多"},   {"SplitPic", ""},
      {"DateRule", "1"},         {"DateAlign", "right"},   {"TitleCss", ""},       {"DateCss", ""},
      {"PicWidth", "100"},       {"PicHeight", "80"},      {"ShowTitle", "1"},     {"PicStyle", "1"},
      {"ContentLen", "60"},      {"ChangeTime", "3"},      {"FolderCss", ""},      {"MenuBgType", "0"},
      {"MenuBg", ""},            {"ShowStyle", "1"},       {"AnnounceType", "1"},  {"OWidth", "300"},
      {"OHeight", "200"},        {"Width", "300"},         {"Height", "200"},      {"Speed", "3"},
      {"ShowAuthor", "1"},       {"LinkType", "2"},      {"LogoWidth", "88"},
      {"LogoHeight", "31"},      {"TypeFlag", "0"},        {"Bold", "1"},          {"StartTag", ""},
      {"MarqueeWidth", "300"},   {"MarqueeHeight", "100"}, {"MarqueeSpeed", "3"},  {"MarqueeDirection", "up"},
      {"MarqueeStyle", "0"},     {"MarqueeBgcolor", ""},
  };
  for (auto [name, value] : kValues)
    if (param == name) return value;
  if (param.ends_with("Sort")) return "ID Desc";
  if (param.ends_with("Property")) return "0";
  return "5";  // counts
}

// The styles a label can be asked for, one parameter varied at a time
// (lengths too: no length means no shortening).
bool isStyle(std::string_view param) {
  return param.ends_with("Style") || param == "AnnounceType" || param == "LinkType" || param == "NavType" ||
         param == "MoreLinkType" || param == "TypeFlag" || param == "MenuBgType" || param == "ShowTitle" ||
         param.ends_with("Property") || param == "MarqueeDirection" || param.ends_with("Len");
}

// Every function label in every style, as a template writes them.
std::string everyFunctionLabel() {
  std::string out;
  for (const cms::LabelFunction& fn : cms::labelFunctions()) {
    std::vector<std::string> base;
    for (std::string_view p : fn.params)
      base.push_back(p == "FolderID" && fn.name.find("Special") != std::string_view::npos ? "a1" : valueFor(p));
    auto label = [&](const std::vector<std::string>& values) {
      std::string l = "{$" + std::string(fn.name) + "(";
      for (size_t i = 0; i < values.size(); ++i) l += (i ? "," : "") + values[i];
      return l + ")}\n";
    };
    out += label(base);
    for (size_t i = 0; i < fn.params.size(); ++i) {
      if (!isStyle(fn.params[i])) continue;
      const char* styles[] = {"0", "1", "2", "3", "left", "right", ""};
      for (const char* s : styles) {
        if (base[i] == s) continue;
        std::vector<std::string> v = base;
        v[i] = s;
        out += label(v);
      }
    }
  }
  return out;
}

// The page-kind labels of every builder, the stored label and the snippet.
constexpr const char* kPageLabels =
    "<title>{$GetArticleTitle}{$GetPictureTitle}{$GetDownTitle}{$GetAnnounceTitle}</title>\n"
    "{$GetSiteName}{$GetSiteTitle}{$GetSiteUrl}{$GetSiteLogo}{$GetWebmaster}{$GetWebmasterEmail}{$GetCopyRight}\n"
    "{$GetManageLogin}{$GetSpecial}{$GetFriendLink}{$GetSearch}{$GetShortSearch}{$GetArticleSearch}\n"
    "{$GetPhotoSearch}{$GetDownLoadSearch}{$GetArticleAction}{$GetArticleAuthor}{$GetArticleContent}\n"
    "{$GetArticleDate}{$GetArticleEditor}{$GetArticleHits}{$GetArticleInput}{$GetArticleOrigin}\n"
    "{$GetArticleProperty}{$GetArticleSize}{$GetSubArticleTitle}{$GetPrevArticle}{$GetNextArticle}\n"
    "{$GetShowComment}{$GetWriteComment}{$GetPictureAuthor}{$GetPictureByPage}{$GetPictureByPlayer}\n"
    "{$GetPictureDate}{$GetPictureHits}{$GetPictureInput}{$GetPictureIntro}{$GetPictureOrigin}\n"
    "{$GetPictureProperty}{$GetPrevPicture}{$GetNextPicture}{$GetDownAddress}{$GetDownAuthor}{$GetDownDate}\n"
    "{$GetDownDecPass}{$GetDownHits}{$GetDownInput}{$GetDownIntro}{$GetDownLanguage}{$GetDownLink}\n"
    "{$GetDownPhoto}{$GetDownPower}{$GetDownProperty}{$GetDownSize}{$GetDownStar}{$GetDownSystem}\n"
    "{$GetDownType}{$GetDownYSDZ}{$GetDownZCDZ}{$GetPrevDown}{$GetNextDown}\n"
    "{$GetAnnounceAuthor}{$GetAnnounceDate}{$GetAnnounceContent}\n"
    "{$GetLinkCommonInfo}{$GetClassLink}{$GetLinkDetail}\n"
    "{LB_页脚}{JS_列表}{JS_自由}{JS_文字}\n";

// What in `page` (a script file when `script`) is markup or script made of
// a hostile value, each finding with the text before it; "" when none.
std::string activeMarkup(const std::string& page, bool script = false) {
  std::string lower = text::asciiLower(page), found;
  auto report = [&](size_t at) {
    size_t from = at > 70 ? at - 70 : 0;
    found += "\n  ..." + page.substr(from, at - from + 30);
  };
  for (const char* tag : {"<qx7", "<img src=x onerror"})
    for (size_t at = lower.find(tag); at != std::string::npos; at = lower.find(tag, at + 1)) report(at);
  // The value's quote written as it is, where it ends a script string or a
  // single-quoted attribute (in text and double-quoted attributes it is text).
  for (size_t at = lower.find("'};qx7"); at != std::string::npos; at = lower.find("'};qx7", at + 1)) {
    if (at > 0 && lower[at - 1] == '\\') continue;
    std::string_view before = std::string_view(lower).substr(0, at);
    size_t open = before.rfind("<script"), close = before.rfind("</script");
    bool inScript = script || (open != std::string::npos && (close == std::string::npos || close < open));
    size_t tag = before.rfind('<'), tagEnd = before.rfind('>');
    bool inTag = tag != std::string::npos && (tagEnd == std::string::npos || tagEnd < tag);
    size_t single = before.rfind("='"), dbl = before.rfind("=\"");
    bool inSingle = inTag && single != std::string::npos && single > tag && (dbl == std::string::npos || dbl < single);
    if (inScript || inSingle) report(at);
  }
  // Inside a handler attribute the browser decodes entities before the
  // script runs: an entity there is the quote itself.
  static const std::regex handler(R"re(\son[a-z]+\s*=\s*("[^"]*"|'[^']*'))re");
  for (std::sregex_iterator m(lower.begin(), lower.end(), handler), end; m != end; ++m) {
    std::string value = (*m)[1].str();
    if (value.find("qx7") == std::string::npos) continue;
    text::replaceAll(value, "&#39;", "'");
    text::replaceAll(value, "&quot;", "\"");
    for (const char* q : {"'};qx7", "\"};qx7", "\"><"})
      if (size_t at = value.find(q); at != std::string::npos && (at == 0 || value[at - 1] != '\\'))
        report(static_cast<size_t>(m->position()));
  }
  // A script address where the browser follows or loads one.
  static const std::regex address(R"re((href|src|action|location|url)\s*=\s*["']?\s*javascript:qx7)re");
  for (std::sregex_iterator m(lower.begin(), lower.end(), address), end; m != end; ++m)
    report(static_cast<size_t>(m->position()));
  return found;
}

class StoredTextTest : public GeneratorTest, public ::testing::WithParamInterface<Hostile> {
 protected:
  void SetUp() override {
    arrangeSite();
    fillTextColumns(f.db(), kTables, GetParam().value);
    fillStructuredColumns(GetParam().value);
    arrangeCollector();
    fillTextColumns(collect_, kCollectTables, GetParam().value);
  }

  // One row or two of everything the pages show, with plain values.
  void arrangeSite() {
    f.exec("UPDATE QW_Config SET WebUrl = 'http://x.com.cn', PublishInfo = '0', FsoWay = 1, "
           "MailServer = 'mail.x.cn'");
    const std::string all = kPageLabels + everyFunctionLabel();
    for (int type = 0; type <= 8; ++type)
      for (int channel = 1; channel <= 3; ++channel)
        f.exec("INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, ChannelID, IsDefault, "
               "TemplateFileName, FsoFileName, TemplateContent) VALUES (?, 't', ?, ?, 1, '', 'page.html', ?)",
               {Variant(900 + type * 10 + channel), Variant(type), Variant(channel), Variant(all)});
    f.exec("UPDATE QW_Template SET IsDefault = 0 WHERE TemplateID < 900");
    f.exec("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS, FolderTemplateID, ArticleTemplateID, "
           "FolderFsoIndex) VALUES ('a1', 1, 'n', 'news/', '0', 'a1,', 921, 931, 'index.html'), "
           "('a2', 1, 'n', 'news/sub/', 'a1', 'a1,a2,', 911, 931, 'index.html'), "
           "('p1', 2, 'n', 'pics/', '0', 'p1,', 922, 932, 'index.html'), "
           "('d1', 3, 'n', 'soft/', '0', 'd1,', 923, 933, 'index.html'), "
           "('p2', 2, 'n', 'pics/sub/', 'p1', 'p1,p2,', 922, 932, 'index.html'), "
           "('d2', 3, 'n', 'soft/sub/', 'd1', 'd1,d2,', 923, 933, 'index.html')");
    const char* flags = "Recommend, Rolls, Strip, Popular, Verific, Slide, Comment";
    for (int n : {1, 2}) {
      std::string k = std::to_string(n);
      f.exec("INSERT INTO QW_Article (NewsID, Tid, Title, ArticleContent, TemplateID, Fname, SpecialID, PicNews, "
             "ShowComment, " + std::string(flags) + ") VALUES ('n" + k + "', 'a2', 't', '<p>正文</p>', 931, 'n" + k +
             ".html', 's1', 1, 1, 1, 1, 1, 1, 1, 1, 1)");
      f.exec("INSERT INTO QW_Photo (PicID, Tid, Title, PicUrls, PictureContent, TemplateID, Fname, " +
             std::string(flags) + ") VALUES ('g" + k + "', 'p" + k + "', 't', '一|/a.jpg', '<p>介绍</p>', 932, 'g" + k +
             ".html', 1, 1, 1, 1, 1, 1, 1)");
      f.exec("INSERT INTO QW_DownLoad (DownID, Tid, Title, FlagUrl, DownUrls, DownContent, TemplateID, Fname, "
             "Recommend, Popular, Verific, Comment) VALUES ('x" + k + "', 'd" + k + "', 't', " + std::to_string(n - 1) +
             ", '本地|/files/a.zip', '<p>介绍</p>', 933, 'x" + k + ".html', 1, 1, 1, 1)");
    }
    f.exec("INSERT INTO QW_Special (ID, ChannelID, FolderID, SpecialName, SpecialEName, TemplateID) VALUES "
           "('s1', 1, 'a1', 's', 'topic', 941)");
    f.exec("INSERT INTO QW_Announce (Title, Author, Content, NewestTF) VALUES ('t', 'a', '<b>公告</b>', 1)");
    f.exec("INSERT INTO QW_LinkFolder (FolderName, Description) VALUES ('f', '')");
    for (int type : {0, 1})
      f.exec("INSERT INTO QW_Link (FolderID, SiteName, Url, Logo, LinkType, Verific, Recommend) VALUES "
             "((SELECT MAX(FolderID) FROM QW_LinkFolder), ?, 'http://a.cn/', '/logo.gif', ?, 1, 1)",
             {Variant("s" + std::to_string(type)), Variant(type)});
    f.exec("INSERT INTO QW_LabelFolder (ID, FolderName, FolderType, ParentID) VALUES ('lf1', 'f', 2, '0'), "
           "('lf2', 'f', 0, '0')");
    f.exec("INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, ChannelID, FsoFileName, TemplateContent) "
           "VALUES (990, 't', 9, 0, 'common.html', 'x')");
    f.exec("INSERT INTO QW_Origin (ID, OriginName, ChannelID, OriginType) VALUES ('o1', 'o', 1, 0), "
           "('o2', 'a', 1, 1)");
    f.exec("INSERT INTO QW_KeyWords (ID, KeyText, ChannelID) VALUES ('k1', 'k', 1)");
    f.exec("INSERT INTO QW_DownServer (ServerName, ServerUrl, ServerLogo) VALUES ('m', 'http://m.cn/', '/m.gif')");
    f.exec("INSERT INTO QW_Label (ID, LabelName, LabelType, LabelContent) VALUES "
           "('l1', '{LB_页脚}', 1, '<i>页脚</i>')");
    f.exec("INSERT INTO QW_JSFile (JSID, JSName, JSFileName, JSType, JSConfig) VALUES "
           "('j1', '{JS_列表}', 'list.js', 0, 'GetArticleList,0,1,1,_blank,0,5,20,60,ID Desc,1,1,0,·,0,,,1,right,,'), "
           "('j2', '{JS_自由}', 'free.js', 1, 'GetExtJS,<b>{LB_页脚}</b>{$GetLinkList(0,2,1,88,31,5,20,1)}'), "
           "('j4', '{JS_文字}', 'word.js', 1, 'GetWordJS,A,1,,5,20,20,50,0,·,0,,,0,left,,,,')");
    f.exec("UPDATE QW_Article SET JSID = 'j4,'");
    f.exec("INSERT INTO QW_Comment (ClassID, InfoID, UserName, Email, Content, ChannelID, Verific) VALUES "
           "('a2', 'n1', 'u', 'u@x.cn', 'c', 1, 1)");
  }

  // The value in the columns of their own form, and in the names of a label
  // and a snippet (templates cannot call them; the console lists them).
  void fillStructuredColumns(const std::string& v) {
    // The site's names and addresses (its copyright block is markup).
    f.exec("UPDATE QW_Config SET WebName = ?, WebTitle = ?, WebLogo = ?, Webmaster = ?, WebmasterEmail = ?",
           {Variant(v), Variant(v), Variant(v), Variant(v), Variant(v)});
    // A script address also stands for the site's own address, which begins
    // every address the generator writes, and for a link article's address
    // (its content).
    if (v.starts_with("javascript:")) {
      f.exec("UPDATE QW_Config SET WebUrl = ?", {Variant(v)});
      f.exec("UPDATE QW_Article SET Changes = 1 WHERE NewsID = 'n2'");
    }
    // Address lists: a name and an address of each entry hold the value.
    f.exec("UPDATE QW_Photo SET PicUrls = ?", {Variant(v + "|" + v + "|||二|/b.jpg")});
    f.exec("UPDATE QW_DownLoad SET DownUrls = CASE FlagUrl WHEN 0 THEN ? ELSE ? END",
           {Variant(v + "|" + v + "|||本地|/files/a.zip"), Variant(v)});
    f.exec("INSERT INTO QW_Label (ID, LabelName, LabelType, LabelContent) VALUES ('l2', ?, 1, 'x')", {Variant(v)});
    // An administrators' group and an administrator of it.
    f.exec("INSERT INTO QW_AdminGroup (GroupID, GroupName, Description) VALUES (77, ?, ?)", {Variant(v), Variant(v)});
    f.exec("INSERT INTO QW_Admin (AdminID, UserName, GroupID, RealName, Sex, TelPhone, Email, Description) VALUES "
           "(77, ?, 77, ?, ?, ?, ?, ?)",
           {Variant(v), Variant(v), Variant(v), Variant(v), Variant(v), Variant(v)});
    f.exec("INSERT INTO QW_JSFile (JSID, JSName, JSFileName, JSType, JSConfig) VALUES ('j3', ?, 'x.js', 1, "
           "'GetWordJS,A,1,,5,20,20,50,0,·,0,,,0,left,,,,')",
           {Variant(v)});
  }

  // An item of the collector, a filter, a history row and a collected article.
  void arrangeCollector() {
    collect_.open(f.collectConnStr());
    collect_.execute("INSERT INTO QW_CollectItem (ItemName, ChannelID, ClassID) VALUES ('i', 1, 'a2')");
    collect_.execute("INSERT INTO QW_Filters (FilterName, ItemID, FilterObject, FilterType, FilterContent) VALUES "
                     "('f', 1, 1, 1, 'x')");
    collect_.execute("INSERT INTO QW_History (ItemID, ChannelID, ClassID, Title, NewsUrl, Result) VALUES "
                     "(1, 1, 'a2', 't', 'http://a.cn/1.htm', TRUE)");
    collect_.execute("INSERT INTO QW_Article (NewsID, Tid, Title, ArticleContent) VALUES "
                     "('c1', 'a2', 't', '<p>正文</p>')");
  }

  // Every text column of the shown tables, but the kept ones, holds `value`.
  void fillTextColumns(db::Connection& db, std::span<const char* const> tables, const std::string& value) {
    for (const char* table : tables) {
      const std::vector<db::TableColumn> columns = db.link()->get().tableColumns(table);
      std::string key;
      for (const db::TableColumn& c : columns)
        if (c.primaryKey) key = c.name;
      ASSERT_FALSE(key.empty()) << table << " has a key";
      for (const db::TableColumn& c : columns) {
        std::string name = text::asciiLower(c.name);
        if (c.kind != db::ColumnKind::Text || kKept.contains(name) ||
            kKept.contains(text::asciiLower(table) + "." + name))
          continue;
        // The first row holds the value as it is, later rows with their key (unique names).
        db.execute(std::string("UPDATE ") + table + " SET " + name + " = CASE WHEN " + key + " = (SELECT MIN(" + key +
                       ") FROM " + table + ") THEN ? ELSE ? || CAST(" + key + " AS TEXT) END",
                   {Variant(value), Variant(value)});
        ++filled_;
      }
    }
  }

  // Runs a generator member with each row of `table` that `where` selects.
  void build(const char* member, const std::string& table, const std::string& key, const std::string& where) {
    auto keys = f.query("SELECT " + key + " FROM " + table + " WHERE " + where);
    for (; !keys->eof(); keys->moveNext()) {
      auto page = f.page();
      Variant r(page.create("QW_Common.Refresh"));
      Variant rs(page.create("ADODB.Recordset")), conn(page.create("ADODB.Connection"));
      qw::call(conn, "Open", f.connStr());
      const std::string sql = "SELECT * FROM " + table + " WHERE " + key + " = '" + keys->field(0).text() + "'";
      qw::call(rs, "Open", sql, conn, 1, 1);  // the test's own keys
      qw::call(r, member, rs);
    }
  }
  void snippet(const char* name) {
    auto page = f.page();
    Variant r(page.create("QW_Common.Refresh"));
    qw::call(r, "RefreshJS", name);
  }

  // Each page (program identifier and query) answers, shows the value,
  // and holds no markup made of it; a console page lends its Referer to
  // none of it.
  void expectShownAsText(std::span<const std::pair<const char*, qw::test::Fields>> pages, bool console = false) {
    for (const auto& [progId, query] : pages) {
      auto r = f.harness().run(progId, {.path = "/x.asp", .query = query});
      const std::string which = std::string(progId) + " " + (query.empty() ? "" : query.front().second);
      EXPECT_EQ(r.status, 200) << which;
      EXPECT_NE(r.text.find("qx7"), std::string::npos) << which << " shows no stored value";
      EXPECT_EQ(activeMarkup(r.text), "") << which;
      if (console) {
        EXPECT_EQ(lentReferer(r.text), "") << which;
      }
    }
  }

  db::Connection collect_;
  int filled_ = 0;
};

TEST_P(StoredTextTest, NoPageHoldsMarkupMadeOfAStoredValue) {
  EXPECT_GT(filled_, 60);
  build("RefreshArticleContent", "QW_Article", "NewsID", "1 = 1");
  build("RefreshPictureContent", "QW_Photo", "PicID", "1 = 1");
  build("RefreshDownLoadContent", "QW_DownLoad", "DownID", "1 = 1");
  build("RefreshArticleFolder", "QW_Class", "ID", "ChannelID = 1");
  build("RefreshPictureFolder", "QW_Class", "ID", "ChannelID = 2");
  build("RefreshDownLoadFolder", "QW_Class", "ID", "ChannelID = 3");
  build("RefreshSpecials", "QW_Special", "ID", "1 = 1");
  build("RefreshChannelSpecials", "QW_Class", "ID", "ID = 'a1'");
  build("RefreshCommonPage", "QW_Template", "TemplateID", "TemplateID = 911");
  f.session().set("Name", Variant("admin"));
  f.session().set("SuperTF", Variant(1));
  auto index = f.harness().run("QW_Common.RefreshIndex");
  EXPECT_TRUE(index.contains("网站首页发布成功")) << index.text;
  auto topics = f.harness().run("QW_Common.RefreshSpecialSave", {.query = {{"Types", "Index"}, {"StartTime", "1"}}});
  EXPECT_TRUE(topics.contains("成功")) << topics.text;
  snippet("{JS_列表}");
  snippet("{JS_自由}");
  snippet("{JS_文字}");

  size_t pages = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(f.siteRoot())) {
    std::string ext = text::asciiLower(entry.path().extension().string());
    if (!entry.is_regular_file() || (ext != ".html" && ext != ".js")) continue;
    std::string bytes;
    ASSERT_TRUE(fs::readFile(entry.path().string(), bytes));
    std::string page = text::fromCp936(bytes);
    if (ext == ".html") ++pages;
    EXPECT_EQ(activeMarkup(page, ext == ".js"), "") << entry.path().lexically_relative(f.siteRoot());
    if (ext == ".html" || entry.path().parent_path().filename() == "JSFiles") {
      EXPECT_NE(page.find("qx7"), std::string::npos) << entry.path() << " shows no stored value";
    }
    EXPECT_EQ(page.find("标签参数溢出"), std::string::npos) << entry.path();
  }
  EXPECT_GE(pages, 18u) << pages;

  const std::pair<const char*, qw::test::Fields> publicPages[] = {
      {"QW_Common.Link", {}},
      {"QW_Common.Link", {{"ViewKind", "2"}}},
      {"QW_Common.Link", {{"ViewKind", "2"}, {"ClassID", "1"}}},
      {"QW_Common.Link", {{"ViewKind", "3"}}},
      {"QW_Common.FriendLinkModify", {{"LinkID", "1"}}},
      {"QW_Common.FriendLinkReg", {}},
      {"QW_Common.Announce", {{"AnnounceID", "1"}}},
      {"QW_Site.Comment", {{"ChannelID", "1"}, {"ClassID", "a2"}, {"InfoID", "n1"}}},
      {"QW_Site.GetComment", {{"ChannelID", "1"}, {"ClassID", "a2"}, {"InfoID", "n1"}}},
      {"QW_Site.Print", {{"ArticleID", "n1"}}},
      {"QW_Site.Print", {{"ArticleID", "n2"}}},
      {"QW_Site.SendMail", {{"ArticleID", "n1"}}},
      {"QW_Site.Search", {{"KeyWord", "qx7"}, {"ChannelID", "1"}}},
      {"QW_Site.Search", {{"KeyWord", "qx7"}, {"ChannelID", "2"}}},
      {"QW_Site.Search", {{"KeyWord", "qx7"}, {"ChannelID", "3"}}},
  };
  expectShownAsText(publicPages);
}

TEST_P(StoredTextTest, NoConsolePageHoldsMarkupMadeOfAStoredValue) {
  f.session().set("Name", Variant("admin"));
  f.session().set("SuperTF", Variant(1));
  const std::pair<const char*, qw::test::Fields> consolePages[] = {
      {"QW_Article.Article_Main", {{"ClassID", "a2"}}},
      {"QW_Article.Article_Main", {{"ClassID", "a1"}}},
      {"QW_Article.Article_AuthorList", {}},
      {"QW_Article.Article_OriginList", {}},
      {"QW_Article.Article_KeyWordList", {}},
      {"QW_Article.Article_CommentMain", {}},
      {"QW_Picture.Picture_Main", {{"ClassID", "p1"}}},
      {"QW_DownLoad.Down_Main", {{"ClassID", "d1"}}},
      {"QW_DownLoad.Down_ServerMain", {}},
      {"QW_Special.Special_Main", {{"FolderID", "a1"}}},
      {"QW_Special.Special_Main", {{"SpecialID", "s1"}}},
      {"QW_Template.JS_Main", {}},
      {"QW_Template.Label_Main", {{"LabelType", "1"}}},
      {"QW_Template.Template", {{"ChannelID", "1"}, {"TemplateType", "3"}}},
      {"QW_Common.RefreshJS", {}},
      {"QW_Common.RefreshCommonPage", {}},
      {"QW_Common.Link_Main", {}},
      {"QW_Common.LinkView", {{"LinkID", "1"}}},
      {"QW_Common.LinkAdd", {{"LinkID", "1"}}},
      {"QW_Common.LinkFolderAdd", {{"FolderID", "1"}}},
      {"QW_Common.Announce_Main", {}},
      {"QW_Common.AnnounceAdd", {{"Action", "Edit"}, {"AnnounceID", "1"}}},
      {"QW_Common.RefreshHtml", {{"ChannelID", "1"}}},
      {"QW_Common.RefreshHtml", {{"ChannelID", "2"}}},
      {"QW_Common.RefreshHtml", {{"ChannelID", "3"}}},
      {"QW_Common.RefreshSpecial", {}},
      {"QW_Article.Article_Add", {{"Action", "Edit"}, {"NewsID", "n1"}}},
      {"QW_Picture.Picture_Add", {{"Action", "Edit"}, {"PicID", "g1"}}},
      {"QW_DownLoad.Down_Add", {{"Action", "Edit"}, {"DownID", "x1"}}},
      {"QW_DownLoad.Down_ServerAdd", {{"Action", "Edit"}, {"DownServerID", "1"}}},
      {"QW_Special.Special_Edit", {{"SpecialID", "s1"}}},
      {"QW_Article.Article_OriginAdd", {{"Action", "Edit"}, {"ID", "o1"}}},
      {"QW_Article.Article_AuthorAdd", {{"Action", "Edit"}, {"ID", "o2"}}},
      {"QW_Article.Article_KeyWordAdd", {{"Action", "Edit"}, {"ID", "k1"}}},
      {"QW_Article.Article_CommentView", {{"CommentID", "1"}}},
      {"QW_Template.Template_Add", {{"Action", "Modify"}, {"TemplateID", "931"}}},
      {"QW_Template.LabelAdd", {{"Action", "EditLabel"}, {"LabelId", "l2"}}},
      {"QW_Site.JSEditFrame", {{"JSID", "j3"}, {"JSType", "1"}}},
      {"QW_Article.Article_FolderEdit", {{"FolderID", "a2"}}},
      {"QW_Template.GetArticleList", {}},
      {"QW_Template.GetLinkList", {}},
      {"QW_Template.GetSpecialArticleList", {}},
      {"QW_Template.GetPictureList", {}},
      {"QW_Template.GetDownLoadList", {}},
      {"QW_Site.JSFreeView", {{"JSID", "j4"}}},
      {"QW_Site.Article_AddToJS", {{"NewsID", "n1"}}},
      {"QW_Common.Admin_Index", {}},
      {"QW_Common.System_SiteConfig", {{"SetType", "1"}}},
      {"QW_Common.User_AdminMain", {}},
      {"QW_Common.User_AdminMain", {{"GroupID", "77"}}},
      {"QW_Common.AdminAdd", {{"Action", "EditAdmin"}, {"AdminID", "77"}}},
      {"QW_Common.AdminGroupAdd", {{"Action", "EditGroup"}, {"GroupID", "77"}}},
      {"QW_Collect.Collect_Main", {}},
      {"QW_Collect.Collect_ItemModify", {{"ItemID", "1"}}},
      {"QW_Collect.Collect_ItemAttribute", {{"ItemID", "1"}}},
      {"QW_Collect.Collect_ItemFilters", {}},
      {"QW_Collect.Collect_ItemFilterAdd", {{"Action", "Edit"}, {"FilterID", "1"}}},
      {"QW_Collect.Collect_IntoDatabase", {}},
      {"QW_Collect.Collect_ItemHistory", {}},
  };
  expectShownAsText(consolePages, true);
}

// Each function label in each style, in the context of each page kind: it
// writes the value somewhere (the paged lists and the topic home's boxes
// write only on the pages their builders make, above), never as markup.
TEST_P(StoredTextTest, EveryFunctionLabelShowsTheValueAsText) {
  const std::string all = everyFunctionLabel();
  struct Context {
    std::string_view type, folder, topic;
  } contexts[] = {{gen::kPageIndex, "0", ""},          {gen::kPageArticleContent, "a2", ""},
                  {gen::kPageArticleFolder, "a1", ""}, {gen::kPageArticleFolder, "a2", ""},
                  {gen::kPageSpecial, "a1", "s1"},     {gen::kPagePictureContent, "p1", ""},
                  {gen::kPagePictureFolder, "p1", ""}, {gen::kPageDownLoadContent, "d1", ""},
                  {gen::kPageDownLoadFolder, "d1", ""}};
  std::map<std::string, int> shown;
  for (size_t from = 0, end; from < all.size(); from = end + 1) {
    end = all.find('\n', from);
    const std::string label = all.substr(from, end - from);
    const std::string name = label.substr(2, label.find('(') - 2);
    shown[name] += 0;
    for (const Context& c : contexts) {
      auto page = f.page();
      Refresh& r = refresh(page);
      GenerationContext gen = r.generation();
      gen.set(gen::kRefreshType, Variant(std::string(c.type)));
      gen.set(gen::kRefreshFolderID, Variant(std::string(c.folder)));
      gen.set(gen::kCurrSpecialID, Variant(std::string(c.topic)));
      gen.set(gen::kRefreshArticleID, Variant("n1"));
      gen.set(gen::kRefreshPictureID, Variant("g1"));
      gen.set(gen::kRefreshDownLoadID, Variant("x1"));
      const std::string out = r.replaceLabelFlag(label);
      EXPECT_EQ(activeMarkup(out), "") << label << " on a page of kind " << c.type;
      if (out.find("qx7") != std::string::npos) ++shown[name];
    }
  }
  for (const auto& [name, times] : shown) {
    if (name.starts_with("GetLast") || name == "GetCirChannelSpecialList") continue;
    EXPECT_GT(times, 0) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Values, StoredTextTest, ::testing::ValuesIn(kHostile),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qw::common::test
