// The generator's shared steps: templates, the generator comment, address
// rewriting, the file writer, stored, snippet and site-wide labels.
#include "common/generator/Refresh.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/generator/GeneratorTestSite.h"

namespace qw::common::test {
namespace {

using RefreshTest = GeneratorEngineTest;

// Walks through the choices of templateContent: default by type, row by ID, and then file text,
// stored copy or the empty-file message.
TEST_P(RefreshTest, TemplatesByKeyOrDefaultFromTheFileOrItsStoredCopy) {
  // Clears the default the test site may already have for type 7, so template 400 is the only one
  // that can answer.
  f.exec("UPDATE QW_Template SET IsDefault = 0 WHERE TemplateType = 7");
  addTemplate(400, 7, "stored announcement");
  f.exec("UPDATE QW_Template SET IsDefault = 1 WHERE TemplateID = 400");
  addTemplate(401, 3, "stored copy", "/Templates/gone.htm");
  std::filesystem::create_directories(f.siteRoot() / "Templates");
  // Opening and closing the stream leaves a file of zero bytes, which is a different case from the
  // missing gone.htm.
  std::ofstream(f.siteRoot() / "Templates" / "empty.htm").close();
  addTemplate(402, 3, "stored copy", "/Templates/empty.htm");
  // The second character lies beyond the 16-bit range of Unicode, so the two-byte codes of GBK
  // cannot hold it. The test shows that it survives the way from file to template text.
  std::ofstream(f.siteRoot() / "Templates" / "real.htm") << text::toCp936("文件 𠀋");
  addTemplate(403, 3, "stored copy", "/Templates/real.htm");
  // Without a leading "/" the name gets InstallDir put before it and so reaches the same real.htm.
  addTemplate(404, 3, "old relative", "Templates/real.htm");

  auto page = f.page();
  Refresh& r = refresh(page);
  EXPECT_EQ(r.templateContent(Variant(7)), "stored announcement");
  EXPECT_EQ(r.templateContent(Variant("7")), "stored announcement") << "the key as text";
  EXPECT_EQ(r.templateContent(Variant(401)), "stored copy") << "file deleted";
  EXPECT_EQ(r.templateContent(Variant(402)), "模板内容为空");
  EXPECT_EQ(r.templateContent(Variant(403)), "文件 𠀋");
  EXPECT_EQ(r.templateContent(Variant(404)), "文件 𠀋") << "a relative name lies below the installation folder";
  EXPECT_EQ(r.templateContent(Variant(999)), "");
  EXPECT_THROW(r.templateContent(Variant("x")), qw::Error);
  f.exec("DELETE FROM QW_Template WHERE TemplateType = 8");
  EXPECT_EQ(r.templateContent(Variant(8)), "") << "no default of the type";

  // A sub-folder installation: the stored site path holds the folder already.
  f.exec("UPDATE QW_Config SET InstallDir = '/sub/'");
  std::filesystem::create_directories(f.siteRoot() / "sub" / "Templates");
  std::ofstream(f.siteRoot() / "sub" / "Templates" / "s.htm") << "sub file";
  addTemplate(405, 3, "stale copy", "/sub/Templates/s.htm");
  // A new page is needed because the first generator has read its configuration already and would
  // go on using the old InstallDir.
  auto page2 = f.page();
  EXPECT_EQ(refresh(page2).templateContent(Variant(405)), "sub file");
}

// Covers both forms of address rewriting, with and without an installation sub-folder, then the
// publishing comment.
TEST_P(RefreshTest, TheGeneratorCommentAndAddresses) {
  struct Case {
    const char* fsoWay;
    const char* installDir;
    const char* folderDomain;
    const char* in;
    const char* want;
  } cases[] = {
      {"1", "/", "", "<a href=\"http://x.com.cn/a.html\">", "<a href=\"http://x.com.cn/a.html\">"},
      {"0", "/", "", "<a href=\"http://x.com.cn/a.html\">", "<a href=\"/a.html\">"},
      {"0", "/", "", "<a href=\"HTTP://X.COM.CN/a.html\">", "<a href=\"HTTP://X.COM.CN/a.html\">"},
      {"0", "/", "http://news.x.com.cn/", "http://news.x.com.cn/a http://x.com.cn/b", "/a http://x.com.cn/b"},
      {"0", "/sub/", "", "http://x.com.cn/sub/a.html", "/sub/a.html"},
      {"0", "/sub/", "", "visit http://x.com.cn and http://x.com.cn.evil/", "visit http://x.com.cn and http://x.com.cn.evil/"},
  };
  for (const auto& c : cases) {
    f.exec("UPDATE QW_Config SET WebUrl = 'http://x.com.cn', FsoWay = ?, InstallDir = ?",
           {Variant(c.fsoWay), Variant(c.installDir)});
    // The configuration is read once per instance, so each case needs its own page after the
    // update.
    auto page = f.page();
    Variant r(page.create("QW_Common.Refresh"));
    Variant text(c.in);
    EXPECT_EQ(qw::call(r, "ReplaceRA", text, c.folderDomain).str(), c.want) << c.in;
    // The late-bound member writes its result back into the argument as well as returning it.
    EXPECT_EQ(text.str(), c.want) << "by reference";
  }
  // Only the exact text "0" turns the comment off. " 0", "00" and an empty setting do not equal it
  // and still give a comment.
  for (const char* info : {"0", " 0", "00", ""}) {
    f.exec("UPDATE QW_Config SET PublishInfo = ?", {Variant(info)});
    auto page = f.page();
    std::string comment = refresh(page).published();
    if (std::string(info) == "0") EXPECT_EQ(comment, "");
    else {
      // With a start position of 0, rfind can match only at the beginning, so this is a prefix
      // check.
      EXPECT_EQ(comment.rfind("<!-- published at ", 0), 0u);
      EXPECT_TRUE(comment.ends_with(" " + std::string(info) + " -->\r\n")) << comment;
    }
  }
}

TEST_P(RefreshTest, FilesAreWrittenWholeInsideTheSite) {
  auto page = f.page();
  Variant r(page.create("QW_Common.Refresh"));
  std::filesystem::create_directories(f.siteRoot() / "p");
  qw::call(r, "FSOSaveFile", "第一版", "/p/a.html");
  // Writes to the same path again, with other text, to show that the new content replaces the old
  // one.
  qw::call(r, "FSOSaveFile", "第二版 €", "/p/a.html");
  EXPECT_EQ(site("/p/a.html"), "第二版 €");
  // The writer works through a temporary file in this same folder, so a leftover would show up
  // here.
  for (const auto& entry : std::filesystem::directory_iterator(f.siteRoot() / "p"))
    EXPECT_EQ(entry.path().filename(), "a.html") << "no temporary file left";
  EXPECT_THROW(qw::call(r, "FSOSaveFile", "x", "/missing/a.html"), qw::Error) << "the folder must exist";
  EXPECT_THROW(qw::call(r, "FSOSaveFile", "x", "/../outside.html"), qw::Error);
  // Looks beside the site root, where the path would have led, because an error alone does not
  // prove that nothing was written.
  EXPECT_FALSE(std::filesystem::exists(f.siteRoot().parent_path() / "outside.html"));
}

TEST_P(RefreshTest, StoredLabelsInOnePassInStoredOrderThenSnippets) {
  auto label = [&](const char* id, const char* name, int type, const char* content, const char* added) {
    f.exec("INSERT INTO QW_Label (ID, LabelName, LabelType, LabelContent, AddDate) VALUES (?, ?, ?, ?, ?)",
           {Variant(id), Variant(name), Variant(type), Variant(content), Variant(added)});
  };
  // The dates put the labels in the order 早, 页脚, 版权, 列表, which is neither the order of the IDs nor
  // that of the inserts. This label also contains itself, to show that such a label does not
  // expand for ever.
  label("9", "{LB_页脚}", 1, "<p>{$GetSiteName} {LB_版权}{LB_页脚}{JS_公告}</p>", "2024-01-01 00:00:01");
  label("1", "{LB_版权}", 1, "(c){LB_列表}", "2024-01-01 00:00:02");
  label("5", "{LB_列表}", 0, "{$GetLinkList(1,2,3,4,5,6,7,8)}", "2024-01-01 00:00:03");
  label("2", "{LB_早}", 1, "early{LB_列表}", "2024-01-01 00:00:00");
  f.exec("INSERT INTO QW_JSFile (JSID, JSName, JSFileName, JSType, JSConfig) VALUES ('1', '{JS_公告}', ' gg.js ', 1, "
         "'GetExtJS,x')");
  f.exec("UPDATE QW_Config SET WebUrl = 'http://x.com.cn', JSDir = '/JS/'");
  auto page = f.page();
  Variant r(page.create("QW_Common.Refresh"));
  // Holds a label twice, one that has no row and one in another letter case. The last two must
  // come back as written.
  Variant text("{LB_页脚}|{LB_页脚}|{LB_早}|{LB_无}|{lb_页脚}");
  std::string out = qw::call(r, "ReplaceAllLabel", text).str();
  // The free label's own pass inserts its own text once (the copy keeps the
  // name) and 版权 as stored, whose 列表 row comes later in the same pass;
  // then its site-wide labels. The page's pass does not reach into what it put in.
  const std::string list = "{$GetLinkList(1,2,3,4,5,6,7,8)}";
  // The address is WebUrl, the installation folder "/", JSDir without its leading slash and the
  // file name without its blanks.
  const std::string tag = "<script language=\"javascript\" src=\"http://x.com.cn/JS/gg.js\"></script>";
  // Read from the outside in: the outer text begins with the site name, "(c)" and the list label,
  // then comes one inserted copy of the whole label, then the outer script tag. The copy has its
  // own list and tag but still shows {LB_页脚}, since the label is not inserted a second time.
  const std::string foot = "<p>我的网站 (c)" + list + "<p>我的网站 (c)" + list + "{LB_页脚}" + tag + "</p>" + tag + "</p>";
  EXPECT_EQ(out, foot + "|" + foot + "|early" + list + "|{LB_无}|{lb_页脚}");
  EXPECT_EQ(text.str(), out) << "by reference";
  EXPECT_EQ(qw::call(r, "ReplaceAllJS", " {JS_公告} ").str(),
            "<script language=\"javascript\" src=\"http://x.com.cn/JS/gg.js\"></script>");
  // A snippet name without a row gives empty text, unlike an unknown stored label, which stays.
  EXPECT_EQ(qw::call(r, "ReplaceAllJS", "{JS_无}").str(), "");
}

// Label i is dated one second before label i+1, so each label's text brings in names that come
// later in the order. Seconds run from 10 to 39, two digits throughout, which keeps the dates in
// sequence.
TEST_P(RefreshTest, LabelsThatDoubleEachOtherAreRefusedNotExpandedWithoutEnd) {
  // Each label holds the next twice: thirty of them would make 2^30 copies.
  for (int i = 0; i < 30; ++i)
    f.exec("INSERT INTO QW_Label (ID, LabelName, LabelType, LabelContent, AddDate) VALUES (?, ?, 1, ?, ?)",
           {Variant(std::to_string(i)), Variant("{LB_" + std::to_string(i) + "}"),
            Variant("{LB_" + std::to_string(i + 1) + "}{LB_" + std::to_string(i + 1) + "}"),
            Variant("2024-01-01 00:00:" + std::to_string(10 + i))});
  auto page = f.page();
  Variant r(page.create("QW_Common.Refresh"));
  // Full expansion would give 1,073,741,824 copies of {LB_30}, which has no row. An error must
  // come instead.
  EXPECT_THROW(qw::call(r, "ReplaceAllLabel", "{LB_0}"), qw::Error);
}

TEST_P(RefreshTest, SiteWideLabelsInTheirOrder) {
  // The title contains two other labels to show the order of replacement: the site name has had
  // its turn before the title is inserted and stays, the site address comes after and is filled
  // in. SpecialDir starts with a backslash, which must not reach the link.
  f.exec("UPDATE QW_Config SET WebUrl = 'http://x.com.cn', WebTitle = '{$GetSiteName}/{$GetSiteUrl}', "
         "SpecialDir = '\\Special/', AdminDir = 'admin/', WebLogo = ''");
  auto page = f.page();
  Refresh& r = refresh(page);
  StoredLabels labels(r);
  EXPECT_EQ(labels.replaceGeneralLabels("{$GetSiteTitle}|{$GetSiteLogo}|{$GetSpecial}|{$getsitename}"),
            "{$GetSiteName}/http://x.com.cn/|<Img src=\"\" border=\"0\" align=\"absmiddle\">|<a "
            "href=\"http://x.com.cn/Special/Index.html\" target=\"_blank\">专题</a>|{$getsitename}")
      << "a later label in a value is expanded, an earlier one stays; other letter case stays";
  std::string forms = labels.replaceGeneralLabels("{$GetSearch}{$GetArticleSearch}");
  EXPECT_NE(forms.find("<form accept-charset=\"GB18030\" id=\"SearchForm\" name=\"SearchForm\" method=\"Get\" action=\"http://x.com.cn/Search.asp\">\r\n"),
            std::string::npos);
  EXPECT_NE(forms.find("          <option value=\"0\" selected=\"selected\">所有栏目</option>\r\n        </select>\r\n"),
            std::string::npos)
      << "a channel without folders";
  std::string brief = labels.replaceGeneralLabels("{$GetShortSearch}");
  EXPECT_NE(brief.find("   <tr>\r\n     <td align=\"center\">\r\n         <input name=\"KeyWord\""), std::string::npos);
  // The short form offers no choice of channel, so that field name must be absent.
  EXPECT_EQ(brief.find("ChannelID"), std::string::npos);
}

// The stub renders a function label as its name and values in brackets, so the files show which
// values arrived and in what order.
TEST_P(RefreshTest, SnippetFilesOfEveryKind) {
  useLabelStub();
  auto snippet = [&](const char* id, const char* name, const char* file, int type, const char* config) {
    f.exec("INSERT INTO QW_JSFile (JSID, JSName, JSFileName, JSType, JSConfig) VALUES (?, ?, ?, ?, ?)",
           {Variant(id), Variant(name), Variant(file), Variant(type), Variant(config)});
  };
  // The blanks around the definition and the quotes around the function name must not become part
  // of the call.
  snippet("1", "{JS_系统}", "sys.js", 0, " \"GetLinkList\",1,2,3,4,5,6,7,8 ");
  // Puts everything that could break a quoted script string into one text: quotes, a CR LF pair, a
  // backslash, a lone line feed and closing tags.
  snippet("2", "{JS_自由}", "free.js", 1, "GetExtJS,<p class='a'>it's {$GetSiteName}\r\n\\ \n</script></p>");
  // "a" and the numbers 1 to 16 make 17 settings. With the snippet's ID that is 18 values where
  // the word list takes 19, so the count message is expected.
  snippet("3", "{JS_词}", "word.js", 1, "GetWordJS,a,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16");
  snippet("4", "{JS_图}", "pic.js", 1, "GetPicJS,1");
  snippet("5", "{JS_外}", "../out.js", 1, "GetExtJS,x");
  snippet("6", "{JS_坏}", "bad.js", 1, "no comma");
  snippet("7", "{JS_他}", "other.js", 1, "GetOtherJS,1");
  auto page = f.page();
  Variant r(page.create("QW_Common.Refresh"));
  // Includes a name with blanks around it and one without a row; neither may raise. {JS_坏} is left
  // out because it does raise and is checked on its own below.
  for (const char* name : {"{JS_系统}", " {JS_自由} ", "{JS_词}", "{JS_图}", "{JS_外}", "{JS_无}", "{JS_他}"})
    qw::call(r, "RefreshJS", name);
  EXPECT_EQ(site("/JSFiles/sys.js"), "document.write('[GetLinkList:1|2|3|4|5|6|7|8]');");
  // Single quotes become double ones, the CR LF pair disappears, the backslash is doubled, the
  // lone line feed turns into the two characters of its escape, and "</" is written as "<\/" so
  // that it cannot end the surrounding script element.
  EXPECT_EQ(site("/JSFiles/free.js"), "document.write('<p class=\"a\">it\"s 我的网站\\\\ \\n<\\/script><\\/p>');");
  EXPECT_EQ(site("/JSFiles/word.js"), "document.write('标签参数溢出！');") << "17 settings";
  EXPECT_EQ(site("/JSFiles/pic.js"), "") << "written empty";
  EXPECT_EQ(site("/JSFiles/other.js"), "") << "written empty";
  // The name "../out.js" would leave the snippet folder. It is passed over without an error, and
  // no file appears in the site root.
  EXPECT_EQ(site("/out.js"), "(none)");
  EXPECT_THROW(qw::call(r, "RefreshJS", "{JS_坏}"), qw::Error) << "a free definition without a kind";
  // Called directly, the member returns the script text, and "a,1" is too short a list as well.
  EXPECT_EQ(qw::call(r, "RefreshWordJS", "3", "a,1").str(), "document.write('标签参数溢出！');");
  EXPECT_TRUE(qw::call(r, "RefreshPicJS", "4", "x").isEmpty());
}

// A TEST_P body runs only when its suite is instantiated; this line does so for the generator's
// engines.
QW_GENERATOR_ENGINES(RefreshTest);

}  // namespace
}  // namespace qw::common::test
