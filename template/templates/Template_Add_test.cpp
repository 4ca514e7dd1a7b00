/*
 * Drives the template import and edit form and its save page with simulated requests, and checks
 * the outcome in the returned page text, in the files on disk and in the QW_Template rows. A save
 * cleans the text, writes the file and only then the row, so a refusal is tested by looking for
 * neither a file nor a new row. The tests lean on rows the base fixture supplies, such as the
 * default template /Templates/Index.htm. Those about cleaning and whole documents compare exact
 * bytes, because the form must later show what was stored.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/com/Dispatch.h"
#include "host/text/Escape.h"
#include "template/templates/TemplatePageTest.h"

namespace qw::tmpl::test {

namespace {

// Adds one helper for each of the two pages, so that a test names only the fields it cares about.
// The save helper always posts, since Add and Modify are ignored for any other method.
class TemplateFormTest : public TemplatePageTest {
 protected:
  PageResult form(Fields query) { return get("Template_Add", std::move(query)); }
  // The save of the form as the browser posts it.
  PageResult save(const std::string& action, const std::string& file, const std::string& name, int type,
                  const std::string& content, Fields more = {}) {
    // The page reads "Action" while the form posts "action" (and "FnameType" as "fnametype"), so
    // these tests also rely on field names matching without regard to letter case.
    Fields form{{"action", action},       {"TemplateFileName", file},
                {"TemplateName", name},   {"TemplateType", std::to_string(type)},
                {"Content", content}};
    // Extra fields go behind the fixed ones. Without a ChannelID the save uses channel 0, and type
    // 9 needs FsoFileName and fnametype here or it is refused.
    for (auto& m : more) form.push_back(m);
    return post("Template_Add_Save", form);
  }
};

TEST_F(TemplateFormTest, ImportShowsTheFilesTextToEdit) {
  // The text holds quotes, an ampersand and tags, so each character that could end or alter the
  // value attribute has to appear escaped below.
  putFile("/Templates/news/home.htm", "<head><title>首页</title></head><body>\"你好\" & <b>x</b></body>");
  auto r = form({{"TemplateType", "0"}, {"TemplateFileName", "/Templates/news/home.htm"}, {"TemplateName", "首页"}});
  EXPECT_TRUE(r.contains("<title>模板管理-添加模板</title>"));
  EXPECT_TRUE(r.contains("name=\"Content\" value=\"&lt;head&gt;&lt;title&gt;首页&lt;/title&gt;&lt;/head&gt;&lt;body&gt;"
                         "&quot;你好&quot; &amp; &lt;b&gt;x&lt;/b&gt;&lt;/body&gt;\""))
      << r.text;
  EXPECT_TRUE(r.contains("src=\"../Editor.asp?ID=Content&amp;style=3\""));
  EXPECT_TRUE(r.contains("<font color=\"red\"> 网站首页模板</font>"));
  // No channel: a hidden 0 and no channel chooser.
  EXPECT_TRUE(r.contains("<input type=\"hidden\" name=\"ChannelID\" value=\"0\">"));
  EXPECT_FALSE(r.contains("归属频道"));
  // The picker opens on the template folder.
  EXPECT_TRUE(r.contains("FileName=SelectTemplate.asp&amp;PageTitle=%B5%BC%C8%EB%C4%A3%B0%E5&amp;CurrPath=%2FTemplates"))
      << r.text;

  auto channel = form({{"TemplateType", "2"}, {"ChannelID", "1"}});
  EXPECT_TRUE(channel.contains(" 归属频道： <select name='ChannelID'"));
  EXPECT_TRUE(channel.contains("<font color=\"red\"> 栏目模板</font>"));
  // An unlisted type still shows the form with a fallback caption, whereas a request with no type
  // at all fails and does not count as type 0.
  EXPECT_TRUE(form({{"TemplateType", "12"}}).contains("<font color=\"red\"> 未知类型</font>"));
  EXPECT_TRUE(form({}).failed());  // no type
}

// A file from the request counts only inside the template folder, and a
// file already in the database is not imported twice.
TEST_F(TemplateFormTest, ImportRefusesFilesOutsideTheFolderOrAlreadyStored) {
  // The word "secret" stands only in this file, so finding it in a response would prove that a
  // file outside the template folder had been read.
  putFile("/admin/x.htm", "secret admin page");
  putFile("/Templates/a.htm", "<body>a</body>");
  // The paths cover climbing out with "..", absolute paths elsewhere, a drive path, the folder
  // itself instead of a file in it, and a sibling folder whose name merely begins with
  // "/Templates".
  for (const char* file : {"/Templates/../admin/x.htm", "/etc/passwd", "C:\\x.htm", "/admin/x.htm", "/Templates",
                           "/TemplatesX/a.htm"}) {
    SCOPED_TRACE(file);
    auto r = form({{"TemplateType", "0"}, {"TemplateFileName", file}});
    EXPECT_FALSE(r.contains("secret")) << r.text;
    // A refused path is dropped quietly: the form still appears, with an empty file field. Only a
    // file that a row already names ends in an alert and no form, as checked next.
    EXPECT_TRUE(r.contains("name=\"TemplateFileName\" value=\"\">")) << r.text;
  }
  auto stored = form({{"TemplateType", "0"}, {"TemplateFileName", "/Templates/Index.htm"}});
  EXPECT_TRUE(stored.contains("alert('对不起，此模板在数据库中已存在，不能再导入！');history.back(-1)")) << stored.text;
  EXPECT_FALSE(stored.contains("TemplateForm"));
}

TEST_F(TemplateFormTest, EditShowsTheRowAndKeepsItsFile) {
  // The file and the row's TemplateContent differ on purpose, so the value shown tells which of
  // the two was used.
  putFile("/Templates/about.htm", "<body>关于</body>");
  f.exec("INSERT INTO QW_Template (TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, FsoFileName, "
         "TemplateContent) VALUES ('关于我们', 9, 0, 1, '/Templates/about.htm', 'about.shtml', 'stand-by')");
  const std::string id = std::to_string(idOf("/Templates/about.htm"));
  auto r = form({{"Action", "Modify"}, {"TemplateID", id}, {"TemplateType", "0"}});
  // The stored name is split for editing: "about.shtml" gives "about" in the text box and ".shtml"
  // as the selected extension. The save joins the two again.
  EXPECT_TRUE(r.contains("name=\"FsoFileName\" size=\"12\" value=\"about\""));
  EXPECT_TRUE(r.contains("<option value=\".shtml\" selected>.shtml</option>"));
  EXPECT_TRUE(r.contains("<font color=\"red\"> 通用页面模板</font>"));  // the row's type, not the request's
  EXPECT_TRUE(r.contains("readonly value=\"/Templates/about.htm\" disabled=false>"));
  EXPECT_TRUE(r.contains("value=\"&lt;body&gt;关于&lt;/body&gt;\""));
  // The file gone, the stored copy stands in.
  std::filesystem::remove(disk("/Templates/about.htm"));
  EXPECT_TRUE(form({{"Action", "Modify"}, {"TemplateID", id}}).contains("name=\"Content\" value=\"stand-by\""));

  auto missing = form({{"Action", "Modify"}, {"TemplateID", "99999"}});
  EXPECT_TRUE(missing.contains("alert('错误提示:\\n\\n模板参数传递出错!');location.href='Template.asp'"))
      << missing.text;
}

TEST_F(TemplateFormTest, AddWritesTheFileAndTheRowAndTheFirstOfAScopeIsItsDefault) {
  // The folder "new" is not there yet, so the save has to create it before writing. The blanks
  // around the name must be gone from the row.
  auto r = save("Add", "/Templates/new/home2.htm", " 新首页 ", 0, "<head></head><body>二</body>");
  EXPECT_TRUE(r.contains("if (confirm('成功提示:\\n\\n模板添加成功,继续添加吗?'))")) << r.text;
  EXPECT_TRUE(r.contains("{location.href='Template_Add.asp?ChannelID=0&Action=Add&TemplateType=0';}"));
  EXPECT_TRUE(r.contains("window.parent.parent.frames['MainFrame'].location.href='Template_Main.asp?ChannelID=0&"
                         "TemplateType=0&EL=TemplateList';}"));
  // The text starts with <head>, so it has no prologue and no <html> tag, and the wrapper goes
  // around all of it. The row must hold this wrapped text too, not the text as posted.
  const std::string written = "<html>\r\n<head></head><body>二</body>\r\n</html>";
  EXPECT_EQ(readFile("/Templates/new/home2.htm"), written);
  auto row = f.query("SELECT * FROM QW_Template WHERE TemplateFileName = '/Templates/new/home2.htm'");
  ASSERT_FALSE(row->eof());
  EXPECT_EQ(row->field("TemplateName").text(), "新首页");
  EXPECT_EQ(row->field("TemplateContent").text(), written);
  // Only type 9 carries a page file name; other types store the text "0".
  EXPECT_EQ(row->field("FsoFileName").text(), "0");
  EXPECT_EQ(row->field("IsDefault").lng(), 0);  // the home page already has its default
  EXPECT_GE(row->field("TemplateID").lng(), 109);

  // Per channel: channel 2 without a folder template, channel 1 with one.
  f.exec("DELETE FROM QW_Template WHERE ChannelID = 2 AND TemplateType = 2");
  save("Add", "/Templates/p1.htm", "图片栏目", 2, "x", {{"ChannelID", "2"}});
  save("Add", "/Templates/p2.htm", "图片栏目二", 2, "x", {{"ChannelID", "2"}});
  save("Add", "/Templates/a2.htm", "文章栏目二", 2, "x", {{"ChannelID", "1"}});
  // A default belongs to a channel and type together. Channel 2 was emptied for type 2, so p1
  // becomes its default and p2 then finds one; a2 meets the default channel 1 already has.
  EXPECT_EQ(f.scalar("SELECT IsDefault FROM QW_Template WHERE TemplateFileName = '/Templates/p1.htm'").lng(), 1);
  EXPECT_EQ(f.scalar("SELECT IsDefault FROM QW_Template WHERE TemplateFileName = '/Templates/p2.htm'").lng(), 0);
  EXPECT_EQ(f.scalar("SELECT IsDefault FROM QW_Template WHERE TemplateFileName = '/Templates/a2.htm'").lng(), 0);
}

TEST_F(TemplateFormTest, SaveRefusesBadFilesAndMissingFields) {
  putFile("/admin/x.htm", "admin page");
  // Each row leaves one thing wrong, because the save stops at its first refusal: file, name,
  // type, then duplicate. A path outside the folder is cleared first and so gives the same message
  // as an empty one. "INDEX.htm" shows that the duplicate test ignores letter case, and "10" is a
  // number for which no type exists.
  struct Case {
    const char* file;
    const char* name;
    const char* type;
    const char* message;
  } cases[] = {
      {"", "n", "0", "您还没有导入模板!"},
      {"/Templates/../admin/x.htm", "n", "0", "您还没有导入模板!"},
      {"/etc/passwd", "n", "0", "您还没有导入模板!"},
      {"C:\\x.htm", "n", "0", "您还没有导入模板!"},
      {"/Templates/Index.htm", "n", "0", "对不起，此模板在数据库中已存在，不能再导入！"},  // another row's file
      {"/Templates/INDEX.htm", "n", "0", "对不起，此模板在数据库中已存在，不能再导入！"},
      {"/Templates/ok.htm", "", "0", "模板名称必须填写!"},
      {"/Templates/ok.htm", "n", "", "必须选择模板类型!"},
      {"/Templates/ok.htm", "n", "10", "必须选择模板类型!"},
  };
  const long before = count();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto r = post("Template_Add_Save", {{"action", "Add"},
                                        {"TemplateFileName", c.file},
                                        {"TemplateName", c.name},
                                        {"TemplateType", c.type},
                                        {"Content", "<body>x</body>"}});
    EXPECT_TRUE(r.contains(std::string("alert('") + c.message + "');history.back(-1)")) << r.text;
  }
  EXPECT_EQ(count(), before);
  EXPECT_EQ(readFile("/admin/x.htm"), "admin page");
  // All these refusals come before the write, so not even a valid file name may leave a file
  // behind.
  EXPECT_FALSE(std::filesystem::exists(disk("/Templates/ok.htm")));
}

// The save's fields in an address (a GET) store no template and write no file.
TEST_F(TemplateFormTest, TheSavesFieldsInAnAddressStoreNothing) {
  const long before = count();
  auto r = get("Template_Add_Save", {{"action", "Add"},
                                     {"TemplateFileName", "/Templates/planted.htm"},
                                     {"TemplateName", "n"},
                                     {"TemplateType", "0"},
                                     {"Content", "<body>x</body>"}});
  EXPECT_EQ(count(), before) << r.text;
  EXPECT_FALSE(std::filesystem::exists(disk("/Templates/planted.htm")));
}

TEST_F(TemplateFormTest, AFileThatCannotBeWrittenStoresNoRow) {
  // The path lies inside the template folder and no row names it, so the save gets past its checks
  // and fails only at the write. The alert must end the request there, or the row would be
  // inserted for a file that does not exist.
  std::filesystem::create_directories(disk("/Templates/busy.htm"));  // a folder where the file should be
  auto r = save("Add", "/Templates/busy.htm", "n", 0, "x");
  EXPECT_TRUE(r.contains("alert('错误提示:\\n\\n1.保存失败，模板文件不存在;\\n2.请拷贝后，重新打开文件再保存')")) << r.text;
  EXPECT_EQ(count("TemplateFileName = '/Templates/busy.htm'"), 0);
}

TEST_F(TemplateFormTest, ModifyRewritesTheFileAndKeepsTheDefault) {
  // The row's own file passes twice: it equals the stored name, and the duplicate test is given
  // this id so that the row does not collide with itself.
  const long id = idOf("/Templates/ArticleFolder.htm");  // type 2 of channel 1, a default
  auto r = save("Modify", "/Templates/ArticleFolder.htm", "改过", 2, "<body>新</body>",
                {{"TemplateID", std::to_string(id)}, {"ChannelID", "3"}});
  EXPECT_TRUE(r.contains("alert('成功提示:模板修改成功!');")) << r.text;
  EXPECT_TRUE(r.contains("frames['BottomFrame'].location.href='../Split.asp?OpStr=%C4%A3%B0%E5"));
  EXPECT_TRUE(r.contains("&ButtonSymbol=Template';"));
  EXPECT_TRUE(r.contains("frames['MainFrame'].location.href='Template_Main.asp?ChannelID=3&TemplateType=2';"));
  EXPECT_EQ(readFile("/Templates/ArticleFolder.htm"), "<html>\r\n<body>新</body>\r\n</html>");
  auto row = f.query("SELECT * FROM QW_Template WHERE TemplateID = ?", {Variant(id)});
  EXPECT_EQ(row->field("TemplateName").text(), "改过");
  // The row moves from channel 1 to channel 3 yet keeps its default mark, as an update does not
  // work the mark out anew.
  EXPECT_EQ(row->field("ChannelID").lng(), 3);
  EXPECT_EQ(row->field("IsDefault").lng(), 1);
  EXPECT_FALSE(row->field("LastModifyTime").isNull());

  // A row that does not exist is refused before any file is written.
  auto missing = save("Modify", "/Templates/none.htm", "n", 0, "x", {{"TemplateID", "99999"}});
  EXPECT_TRUE(missing.contains("模板参数传递出错!")) << missing.text;
  EXPECT_FALSE(std::filesystem::exists(disk("/Templates/none.htm")));
  // Another row's file is not taken over by an edit.
  auto taken = save("Modify", "/Templates/Index.htm", "n", 2, "x", {{"TemplateID", std::to_string(id)}});
  EXPECT_TRUE(taken.contains("对不起，此模板在数据库中已存在，不能再导入！"));
}

TEST_F(TemplateFormTest, GeneralPagesStoreTheirPageFileName) {
  // Only what follows the last slash or backslash of the typed name counts, so "../../x\y/about"
  // with ".htm" is stored as "about.htm". The extension must equal a listed one exactly:
  // "/../x.asp" is refused although it ends in ".asp", otherwise a path could enter through that
  // field.
  struct Case {
    const char* typed;
    const char* ext;
    const char* stored;  // nullptr: refused
  } cases[] = {
      {"about", ".shtml", "about.shtml"},
      {"../../x\\y/about", ".htm", "about.htm"},
      {"about", ".php", nullptr},
      {"about", "/../x.asp", nullptr},
      {"", ".html", nullptr},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string file = "/Templates/page" + std::to_string(++n) + ".htm";
    save("Add", file, "页面", 9, "x", {{"FsoFileName", c.typed}, {"fnametype", c.ext}});
    // A refused save inserts no row, so the lookup by file gives an empty value. Each case has its
    // own file name, which keeps the duplicate test out of the way.
    auto stored = f.scalar("SELECT FsoFileName FROM QW_Template WHERE TemplateFileName = ?", {Variant(file)});
    if (c.stored)
      EXPECT_EQ(stored.text(), c.stored);
    else
      EXPECT_TRUE(stored.isEmpty());
  }
}

// The text is cleaned before it is written: this site's addresses become
// site paths and the anchors the editor resolved against the administration
// folder become plain anchors.
TEST_F(TemplateFormTest, SaveCleansTheEditorsText) {
  struct Case {
    const char* webUrl;
    const char* installDir;
    // Enters the pattern as literal text, which "ad(min+/" proves: unescaped, the bracket would
    // break the pattern, and the plus could let "/addmin/" match.
    const char* adminDir;
    // A run may hold letters, digits and . ? = & ; between the folder and "#".
    // "/Admin/Editor.asp?ID=Content#" is therefore cut to "#", leaving "#top", while
    // "/Admin/Template/x.asp#a" and "/Admin/Template_Main.asp#a" stay because of the second slash
    // and the underscore.
    const char* text;
    // What must stand between the wrapper's tags; no case holds an <html> element, so each one is
    // wrapped.
    const char* written;
  } cases[] = {
      {"http://x.com", "/", "admin/", "<body contentEditable=true>a</body>", "<body >a</body>"},
      {"http://x.com", "/", "admin/", "<a href=\"http://x.com/a.htm\">", "<a href=\"/a.htm\">"},
      {"http://x.com", "/sub/", "admin/", "<a href=\"http://x.com/sub/a.htm\"><a href=\"http://x.com/b.htm\">",
       "<a href=\"/sub/a.htm\"><a href=\"/b.htm\">"},
      {"http://x.com/", "/sub/", "admin/", "http://x.com/sub/a.htm", "/sub/a.htm"},
      {"http://x.com", "/", "admin/", "<a href=\"http://x.com.cn/\">cn</a>", "<a href=\"http://x.com.cn/\">cn</a>"},
      {"", "/", "admin/", "http://x.com/a.htm", "http://x.com/a.htm"},
      {"http://x.com", "/", "Admin/",
       "/Admin/Editor.asp?ID=Content#top /admin/x.asp#b /Admin/Template/x.asp#a /Admin/Template_Main.asp#a",
       "#top #b /Admin/Template/x.asp#a /Admin/Template_Main.asp#a"},
      {"http://x.com", "/", "ad(min+/", "/ad(min+/x.asp#a /admin/x.asp#b /addmin/x.asp#c",
       "#a /admin/x.asp#b /addmin/x.asp#c"},
      {"http://x.com", "/", "", "/index.htm#a", "#a"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The settings change before each save, so the page must see the current row of QW_Config and
    // not values kept from an earlier case.
    f.exec("UPDATE QW_Config SET WebUrl = ?, InstallDir = ?, AdminDir = ?",
           {Variant(c.webUrl), Variant(c.installDir), Variant(c.adminDir)});
    const std::string folder = std::string(c.installDir) + "Templates/";
    const std::string file = folder + "clean" + std::to_string(++n) + ".htm";
    auto r = save("Add", file, "n", 9, c.text, {{"FsoFileName", "p"}, {"fnametype", ".html"}});
    EXPECT_TRUE(r.contains("模板添加成功")) << r.text;
    EXPECT_EQ(readFile(file), std::string("<html>\r\n") + c.written + "\r\n</html>");
  }
}

// A whole document is written as it was posted, byte for byte: whatever
// stands before its <html> element (doctype, comments, conditional
// comments, blanks) stays where it is; the form shows the same bytes again.
TEST_F(TemplateFormTest, AWholeDocumentKeepsEveryByte) {
  // Ends with a line break after </html>, so a trimmed end would show as well. The blank after
  // "<html" is one of the characters that mark a real start tag.
  const std::string body = "<html lang=\"zh\">\r\n<head><title>t</title></head>\r\n<body>正文</body>\r\n</html>\r\n";
  // Each prologue must be skipped up to <html>, or the document would be wrapped a second time. A
  // comment ends at "-->", not at its first ">", which matters for the conditional comment with a
  // meta tag inside. The last two need several rounds of blanks and declarations.
  const std::string firstLines[] = {
      "<!DOCTYPE html>\r\n",
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n",
      "<!-- 首页模板 -->\r\n",
      "<!--[if IE]><meta http-equiv=\"X-UA-Compatible\" content=\"IE=edge\"><![endif]-->\r\n",
      "\r\n\r\n  \t",
      "  <!DOCTYPE html>\r\n<!-- a -->\r\n",
      "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n<!DOCTYPE html>\r\n",
  };
  int n = 0;
  for (const std::string& first : firstLines) {
    SCOPED_TRACE(first);
    const std::string file = "/Templates/whole" + std::to_string(++n) + ".htm";
    EXPECT_TRUE(save("Add", file, "n", 9, first + body, {{"FsoFileName", "p"}, {"fnametype", ".html"}})
                    .contains("模板添加成功"));
    EXPECT_EQ(readFile(file), first + body);
    EXPECT_EQ(f.scalar("SELECT TemplateContent FROM QW_Template WHERE TemplateFileName = ?", {Variant(file)}).text(),
              first + body);
    const std::string id = std::to_string(idOf(file));
    // With the file gone the form has to fall back on the row.
    std::filesystem::remove(disk(file));  // the stored copy, untrimmed
    EXPECT_TRUE(form({{"Action", "Modify"}, {"TemplateID", id}}).contains(
        "name=\"Content\" value=\"" + text::attrEncode(first + body) + "\""));
  }
  // Without its <html> element the text is wrapped, behind its prologue.
  EXPECT_TRUE(save("Add", "/Templates/inner.htm", "n", 9, "<!DOCTYPE html>\r\n<head></head><body>x</body>",
                   {{"FsoFileName", "p"}, {"fnametype", ".html"}})
                  .contains("模板添加成功"));
  // The prologue is the doctype and its line break, 17 characters; <html> goes in right behind
  // them, so the doctype stays first in the file.
  EXPECT_EQ(readFile("/Templates/inner.htm"), "<!DOCTYPE html>\r\n<html>\r\n<head></head><body>x</body>\r\n</html>");
}

// ReplaceBadStr is published by name.
TEST_F(TemplateFormTest, ReplaceBadStrByName) {
  auto page = f.page();
  ObjectRef save = page.create("QW_Template.Template_Add_Save");
  // The call by name goes through the member table. The run "/admin/Editor.asp?ID=Content#"
  // becomes "#" and "top" is left standing, given that the configured administration folder is
  // "admin/".
  EXPECT_EQ(save->call("ReplaceBadStr", "<a href=\"/admin/Editor.asp?ID=Content#top\">").str(), "<a href=\"#top\">");
}

TEST_F(TemplateFormTest, DelRemovesRowsButNeverADefaultAndKeepsTheFiles) {
  putFile("/Templates/x.htm", "x");
  const long plain = insert("x", 0, 0, 0, "/Templates/x.htm");
  const long home = idOf("/Templates/Index.htm");
  // One list mixes a deletable row with a default. The default is skipped without stopping the
  // other deletion, so both alerts appear in the same response.
  auto r = save("Del", "", "", 0, "", {{"TemplateID", std::to_string(plain) + "," + std::to_string(home)}});
  EXPECT_TRUE(r.contains("alert('对不起,默认模板不能删除!');")) << r.text;
  EXPECT_TRUE(r.contains("alert('成功提示:\\n\\n模板删除成功!');location.href='Template.asp'"));
  EXPECT_EQ(count("TemplateID = ?", {Variant(plain)}), 0);
  EXPECT_EQ(count("TemplateID = ?", {Variant(home)}), 1);
  EXPECT_TRUE(std::filesystem::exists(disk("/Templates/x.htm")));
  // The file left behind can be imported again.
  EXPECT_TRUE(form({{"TemplateType", "0"}, {"TemplateFileName", "/Templates/x.htm"}})
                  .contains("name=\"Content\" value=\"x\""));
}

TEST_F(TemplateFormTest, EveryActionNeedsTheTemplateRight) {
  // Holds several rights but not QWTL10005, the one both pages ask for.
  asEditor("QWTL10001,QWTL10002,QWTL10003,QWTL10004,QWTemplatePower");
  const long before = count();
  const std::string home = std::to_string(idOf("/Templates/Index.htm"));
  // All four requests run while the list is built, before the first check. Modify would not change
  // the row count, and Del names a default that is kept anyway, so for these two the refusal text
  // is the real evidence.
  for (const PageResult& r : {form({{"TemplateType", "0"}}), save("Add", "/Templates/n.htm", "n", 0, "x"),
                              save("Modify", "/Templates/Index.htm", "n", 0, "x", {{"TemplateID", home}}),
                              save("Del", "", "", 0, "", {{"TemplateID", home}})})
    EXPECT_TRUE(r.contains("你没有此项操作的权限")) << r.text;
  EXPECT_EQ(count(), before);
  EXPECT_FALSE(std::filesystem::exists(disk("/Templates/n.htm")));
}

}  // namespace

}  // namespace qw::tmpl::test
