/*
 * Calls the folder component by its registered names, as the channel pages do, and checks both the
 * text it writes and the rows it leaves in QW_Class. Form builders supply the posted fields,
 * addSave and edit wrap them in a request, and run executes one member on a fresh page and returns
 * its output. Session, templates and folders live in the shared site fixture, so the order of
 * steps within a test matters. The edit tests build their three-level tree through the add save
 * itself and so depend on it working.
 */
#include "common/folders/ChannelFolder.h"

#include <gtest/gtest.h>

#include <string>

#include "common/Pages.h"
#include "tests/support/SiteFixture.h"

using qw::Variant;
using qw::test::Fields;
using qw::test::PageRequest;
using qw::test::SiteFixture;

namespace {

const std::string kDenied = "你没有此项操作的权限";

class ChannelFolderTest : public ::testing::Test {
 protected:
  // The page table must be linked before components can be created by name, and the templates must
  // exist before a form is built, because addForm looks their IDs up.
  void SetUp() override {
    SiteFixture::useLinked(qw::common::kPageTable);
    login();
    // Channel 1: a default and a later non-default template of each type.
    for (int type : {1, 2, 3}) {
      // Names end in the type number, so 默认2 is the default of type 2. The other tests find
      // templates by these names, which therefore have to stay unique.
      f.exec("INSERT INTO QW_Template (TemplateName, TemplateType, ChannelID, IsDefault) VALUES (?, ?, 1, 1)",
             {Variant("默认" + std::to_string(type)), Variant(type)});
      f.exec("INSERT INTO QW_Template (TemplateName, TemplateType, ChannelID, IsDefault) VALUES (?, ?, 1, 0)",
             {Variant("其它" + std::to_string(type)), Variant(type)});
    }
  }

  // This is the super administrator's session; tests of single rights start from logout and set
  // their own keys instead.
  void login() { f.session().set("Name", Variant("admin")), f.session().set("SuperTF", Variant(1)); }
  // A new session drops everything set before, so rights from an earlier step cannot leak into a
  // check for a visitor.
  void logout() { f.harness().newSession(); }

  long templateId(const std::string& name) {
    return f.scalar("SELECT TemplateID FROM QW_Template WHERE TemplateName = ?", {Variant(name)}).lng();
  }

  // Runs one member of a fresh ChannelFolder and returns what it wrote.
  template <class... A>
  std::string run(const PageRequest& req, const char* member, A&&... args) {
    // Each call gets its own page and component, as a real request would; only the fixture's
    // database, session and application values carry over.
    auto page = f.page(req);
    Variant obj(page.create("QW_Common.ChannelFolder"));
    // A member may end the response early, which arrives here as an exception. It is swallowed so
    // that the text written up to then can be checked; any other exception still fails the test.
    try {
      qw::call(obj, member, std::forward<A>(args)...);
    } catch (const qw::ResponseEnded&) {
    }
    return page.output();
  }

  // A complete, valid add form. A top folder (parent 0) takes a template of type 1, a deeper one a
  // template of type 2, and articles take type 3. The order of the fields matters, since a test
  // removes TopFlag by its position, index 3. The blanks around the domain are there to be
  // trimmed.
  Fields addForm(const std::string& parent, const std::string& name, const std::string& ename) {
    return {{"FolderID", parent},
            {"FolderName", name},
            {"FolderEName", ename},
            {"TopFlag", "1"},
            {"FolderTemplateID", std::to_string(templateId(parent == "0" ? "默认1" : "默认2"))},
            {"FolderFsoIndex", "index.htm"},
            {"ArticleTemplateID", std::to_string(templateId("默认3"))},
            {"ArticleFnameType", ".html"},
            {"ArticleFsoType", "9"},
            {"FolderDomain", " http://news.example.com/ "},
            {"FolderOrder", "5"}};
  }

  // Posts the form to the add save. The last argument is the page to which the success prompt
  // leads back, with the parent's ID appended.
  std::string addSave(const Fields& form, int channel = 1) {
    PageRequest req{.method = "POST", .path = "/admin/Article/Article_CreateFolderSave.asp", .form = form};
    return run(req, "ChannelFolderAddSave", Variant(channel), "Article_CreateFolder.asp");
  }

  // Folder names serve as keys here, so a test must not give two folders the same name if it looks
  // one up afterwards.
  std::string idOf(const std::string& name) {
    return f.scalar("SELECT ID FROM QW_Class WHERE FolderName = ?", {Variant(name)}).text();
  }
  // Builds a name of exactly n characters, to test the length limit on both sides: 25 is accepted,
  // 26 refused.
  static std::string chinese(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "汉";
    return s;
  }
  long rows() { return f.scalar("SELECT COUNT(*) FROM QW_Class").lng(); }

  SiteFixture f;
};

TEST_F(ChannelFolderTest, AddSaveBuildsTheTreeColumns) {
  // The posted name carries outer blanks and both kinds of quote; it is stored as 新闻, the name
  // looked up next.
  std::string out = addSave(addForm("0", " 新\"闻' ", "news"));
  std::string top = idOf("新闻");
  ASSERT_EQ(top.size(), 14u) << out;
  EXPECT_NE(out.find("confirm('创建成功,继续创建吗?')"), std::string::npos);
  // The prompt offers to add another folder under the same parent, here 0, not under the folder
  // just made.
  EXPECT_NE(out.find("Article_CreateFolder.asp?FolderID=0'"), std::string::npos);
  auto rs = f.query("SELECT * FROM QW_Class WHERE ID = ?", {Variant(top)});
  // The tree columns: TS is the chain of IDs from the top down to the folder, each followed by a
  // comma; TJ is the depth, starting at 1; TN is the parent's ID, or 0 at the top.
  EXPECT_EQ(rs->field("TS").text(), top + ",");
  EXPECT_EQ(rs->field("TJ").lng(), 1);
  EXPECT_EQ(rs->field("TN").text(), "0");
  EXPECT_EQ(rs->field("Folder").text(), "news/");
  EXPECT_EQ(rs->field("TopFlag").lng(), 1);
  EXPECT_EQ(rs->field("FolderDomain").text(), "http://news.example.com/");
  EXPECT_EQ(rs->field("Creater").text(), "admin");
  EXPECT_EQ(rs->field("DelTF").lng(), 0);
  EXPECT_EQ(rs->field("ChannelID").lng(), 1);

  Fields sub = addForm(top, "国内", "china");
  sub.erase(sub.begin() + 3);  // a sub-folder form has no TopFlag
  out = addSave(sub);
  std::string child = idOf("国内");
  ASSERT_FALSE(child.empty()) << out;
  EXPECT_NE(out.find("Article_CreateFolder.asp?FolderID=" + top + "'"), std::string::npos);
  rs = f.query("SELECT * FROM QW_Class WHERE ID = ?", {Variant(child)});
  // The child extends its parent's values: its own ID is appended to the parent's chain, the depth
  // grows from 1 to 2, and news/ plus china/ gives the path news/china/.
  EXPECT_EQ(rs->field("TS").text(), top + "," + child + ",");
  EXPECT_EQ(rs->field("TJ").lng(), 2);
  EXPECT_EQ(rs->field("TN").text(), top);
  EXPECT_EQ(rs->field("Folder").text(), "news/china/");
  // A missing TopFlag is stored as 0 and does not make the save fail.
  EXPECT_EQ(rs->field("TopFlag").lng(), 0);
}

// The add form's fields in an address (a GET) make no folder: a folder is
// made from the posted form only.
TEST_F(ChannelFolderTest, AddSaveMakesNothingForTheFieldsInAnAddress) {
  const long before = rows();
  PageRequest req{.path = "/admin/Article/Article_CreateFolderSave.asp", .query = addForm("0", "新闻", "news")};
  std::string out = run(req, "ChannelFolderAddSave", Variant(1), "Article_CreateFolder.asp");
  // Both signs are checked: no success message in the answer and no new row in the table.
  EXPECT_EQ(out.find("创建成功"), std::string::npos) << out;
  EXPECT_EQ(rows(), before);
}

TEST_F(ChannelFolderTest, AddSaveRefusals) {
  addSave(addForm("0", "新闻", "news"));
  // Inserted directly, because it belongs to channel 2. It serves two cases: its name clashes with
  // a new top folder, and its ID is refused as a parent in channel 1.
  f.exec("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS, TJ) VALUES "
         "('20060000000009', 2, '图库', 'pics/', '0', '20060000000009,', 1)");
  // Works on a copy, so the valid form stays unchanged and each case differs from it in just the
  // named field. A name that the form lacks changes nothing.
  auto with = [&](Fields form, const std::string& name, const std::string& value) {
    for (auto& [k, v] : form)
      if (k == name) v = value;
    return form;
  };
  const Fields ok = addForm("0", "体育", "sports");
  // Each case breaks one rule of a valid form. An English name of two quotes counts as empty
  // because quotes are removed first, NEWS clashes with the stored news because letter case is
  // ignored, and the order 1000 is already outside the limit.
  struct Case {
    Fields form;
    std::string message;
  } cases[] = {
      {with(ok, "FolderName", "  "), "目录中文名称不能为空!"},
      {with(ok, "FolderName", chinese(26)), "目录中文名称不能超过25个汉字"},
      {with(ok, "FolderEName", "''"), "目录英文名称不能为空!"},
      {with(ok, "FolderEName", "a/b"), "目录英文名称不能含有"},
      {with(ok, "FolderEName", "..\\up"), "目录英文名称不能含有"},
      {with(ok, "FolderEName", ".."), "也不能只由点组成"},
      {with(ok, "FolderEName", "a*b"), "目录英文名称不能含有"},
      {with(ok, "ArticleTemplateID", "0"), "应先将模板导入数据库"},
      {with(ok, "FolderTemplateID", ""), "应先将模板导入数据库"},
      {with(ok, "FolderOrder", "abc"), "栏目系号必须用数字!"},
      {with(ok, "FolderOrder", ""), "栏目系号必须用数字!"},
      {with(ok, "FolderOrder", "1000"), "栏目系号必须在1000以内!"},
      // Top folders of every channel are siblings.
      {with(ok, "FolderName", "图库"), "名称已存在,请用其它名称!"},
      {with(ok, "FolderEName", "NEWS"), "英文名称已存在,请用其它英文名称!"},
      {with(ok, "FolderID", "20069999999999"), "上级目录不存在"},
      // A folder of another channel is no parent here.
      {with(ok, "FolderID", "20060000000009"), "上级目录不存在"},
  };
  for (const auto& c : cases) {
    std::string out = addSave(c.form);
    EXPECT_NE(out.find(c.message), std::string::npos) << c.message << "\n" << out;
    // The two rows are the folder 新闻 and the one from channel 2; any higher count means that a
    // refused form was stored.
    EXPECT_EQ(rows(), 2) << c.message;
  }
  // The longest allowed name passes. This also uses up the English name sports, so the loop below
  // needs fresh names.
  addSave(with(ok, "FolderName", chinese(25)));
  EXPECT_FALSE(idOf(chinese(25)).empty());
  // The largest accepted order, 999, and a negative one. Both names are derived from the order, so
  // neither save is refused as a duplicate.
  for (std::string order : {"999", "-3"}) {
    addSave(with(with(with(ok, "FolderOrder", order), "FolderName", "名" + order), "FolderEName", "o" + order));
    EXPECT_EQ(f.scalar("SELECT FolderOrder FROM QW_Class WHERE FolderName = ?", {Variant("名" + order)}).text(), order);
  }
}

TEST_F(ChannelFolderTest, AddSaveRefusesWithoutTheRightAndNeverEchoesThePostedParent) {
  logout();
  EXPECT_NE(addSave(addForm("0", "体育", "sports")).find(kDenied), std::string::npos);
  // Now there is a login, but its power list lacks the right to add a top folder, so the refusal
  // must come from the right and not from the missing name.
  f.session().set("Name", Variant("editor"));
  f.session().set("ArticlePower", Variant(2));
  f.session().set("PowerList", Variant("QWA10004"));
  EXPECT_NE(addSave(addForm("0", "体育", "sports")).find(kDenied), std::string::npos);
  login();
  // Channel 4 is not one this component serves, so even the super administrator is refused.
  EXPECT_NE(addSave(addForm("0", "体育", "sports"), 4).find(kDenied), std::string::npos);
  EXPECT_EQ(rows(), 0);
  // With full rights the save gets as far as the parent, which is unknown. The answer must not
  // repeat the posted text, and no row may appear.
  std::string out = addSave(addForm("1';alert(1);//", "体育", "sports"));
  EXPECT_EQ(out.find("alert(1)"), std::string::npos) << out;
  EXPECT_EQ(rows(), 0);
}

// Adds a tree of depth 3, 新闻 over 国内 over 北京, whose IDs are kept in top, child and grandchild.
class EditFolderTest : public ChannelFolderTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, since the forms need its login and templates. Each ID is then
    // read before the next save, because it is the parent of the folder that follows.
    ChannelFolderTest::SetUp();
    addSave(addForm("0", "新闻", "news"));
    top = idOf("新闻");
    addSave(addForm(top, "国内", "china"));
    child = idOf("国内");
    addSave(addForm(child, "北京", "beijing"));
    grandchild = idOf("北京");
  }

  // A complete edit form. It also posts Folder and ParentID, which the save must ignore, and a
  // domain with quotes and outer blanks, which must be cleaned. FolderDomain has to stay at index
  // 10, where a test overwrites it.
  Fields editForm(const std::string& id, const std::string& name, const std::string& order = "7") {
    return {{"action", "edit"},          {"FolderID", id},
            {"FolderName", name},        {"TopFlag", "0"},
            {"FolderOrder", order},      {"ArticleFsoType", "3"},
            {"ArticleTemplateID", std::to_string(templateId("其它3"))},
            {"ArticleFnameType", ".htm"}, {"FolderTemplateID", std::to_string(templateId("其它1"))},
            {"FolderFsoIndex", "index.asp"},
            {"FolderDomain", " http://x'.example.com/\" "},
            {"Folder", "moved/"},        {"ParentID", "0"}};
  }
  // A post carries the fields as a form, otherwise they go into the address; without the action
  // field the member writes the edit form. Of the two rights passed, QWA10002 covers top folders
  // and QWA10005 those below.
  std::string edit(const std::string& id, const Fields& form, bool post = true) {
    PageRequest req{.method = post ? "POST" : "GET", .path = "/admin/Article/Article_EditFolder.asp"};
    if (post)
      req.form = form;
    else
      req.query = form;
    return run(req, "GetEditFolder", Variant(1), id, "文章", "QWA10002", "QWA10005");
  }

  std::string top, child, grandchild;
};

TEST_F(EditFolderTest, SaveChangesSettingsAndCopiesTheDomainDownTheSubtree) {
  std::string out = edit(top, editForm(top, "要\"闻'"));
  EXPECT_NE(out.find("修改目录属性资料成功!"), std::string::npos) << out;
  auto rs = f.query("SELECT * FROM QW_Class WHERE ID = ?", {Variant(top)});
  EXPECT_EQ(rs->field("FolderName").text(), "要闻");
  EXPECT_EQ(rs->field("FolderOrder").lng(), 7);
  EXPECT_EQ(rs->field("ArticleFsoType").lng(), 3);
  EXPECT_EQ(rs->field("FolderFsoIndex").text(), "index.asp");
  // The posted path moved/ and parent 0 leave no trace: an edit changes settings but never moves a
  // folder, so path, parent and ID chain keep their values.
  EXPECT_EQ(rs->field("Folder").text(), "news/");
  EXPECT_EQ(rs->field("TN").text(), "0");
  EXPECT_EQ(rs->field("TS").text(), top + ",");
  // The domain set on the top folder is copied to its whole subtree, two levels down here, after
  // quotes and outer blanks have been removed.
  for (const auto& id : {top, child, grandchild})
    EXPECT_EQ(f.scalar("SELECT FolderDomain FROM QW_Class WHERE ID = ?", {Variant(id)}).text(),
              "http://x.example.com/");

  // Below the top the domain stays, whatever is posted.
  edit(child, editForm(child, "国内", "9999"));
  // 9999 is the largest order the edit save accepts, unlike the add save, which stops at 999.
  EXPECT_EQ(f.scalar("SELECT FolderOrder FROM QW_Class WHERE ID = ?", {Variant(child)}).lng(), 9999);
  EXPECT_EQ(f.scalar("SELECT TJ FROM QW_Class WHERE ID = ?", {Variant(child)}).lng(), 2);
  Fields clear = editForm(top, "要闻");
  // Index 10 is FolderDomain in editForm. Clearing it on the top folder must clear it below as
  // well, so an empty value is copied like any other.
  clear[10].second = "";
  edit(top, clear);
  EXPECT_EQ(f.scalar("SELECT FolderDomain FROM QW_Class WHERE ID = ?", {Variant(grandchild)}).text(), "");
}

// The edit save stores the name as posted, blanks around it included (the
// add save trims); quotes go as from every stored name.
TEST_F(EditFolderTest, SaveStoresTheNameUntrimmed) {
  // Spaces and tabs stay, and the quote in the third name goes. The last name equals the parent's,
  // which is allowed because names need to differ only among siblings.
  const std::pair<std::string, std::string> cases[] = {
      {" 要闻 ", " 要闻 "},
      {"\t国内\t", "\t国内\t"},
      {"  体'育 ", "  体育 "},
      {"新闻", "新闻"},
  };
  for (const auto& [posted, stored] : cases) {
    SCOPED_TRACE(posted);
    std::string out = edit(child, editForm(child, posted));
    EXPECT_NE(out.find("修改目录属性资料成功!"), std::string::npos) << out;
    EXPECT_EQ(f.scalar("SELECT FolderName FROM QW_Class WHERE ID = ?", {Variant(child)}).text(), stored);
  }
}

TEST_F(EditFolderTest, SaveRefusals) {
  // A second folder under the same top, so that renaming the child to 国际 collides with a sibling.
  addSave(addForm(top, "国际", "world"));
  struct Case {
    std::string id, name, order, message;
  } cases[] = {
      {child, " ", "1", "目录名不能为空"},
      {child, "国内", "x", "目录排序号只能用数字"},
      {child, "国内", "10000", "目录排序号必须小于10000"},
      {child, "国际", "1", "存在相同的名称!"},
      {"20069999999999", "国内", "1", "参数错误!"},
  };
  for (const auto& c : cases) {
    std::string out = edit(c.id, editForm(c.id, c.name, c.order));
    EXPECT_NE(out.find(c.message), std::string::npos) << c.message << "\n" << out;
    // The order is still the 5 that addForm posted, so a refused save has changed nothing in the
    // child's row.
    EXPECT_EQ(f.scalar("SELECT FolderOrder FROM QW_Class WHERE ID = ?", {Variant(child)}).lng(), 5);
  }
  // A folder of another channel is not found through the article channel.
  f.exec("UPDATE QW_Class SET ChannelID = 2 WHERE ID = ?", {Variant(grandchild)});
  // The folder exists, but the call is for channel 1, so the answer is the same as for an unknown
  // ID.
  EXPECT_NE(edit(grandchild, editForm(grandchild, "北京")).find("参数错误!"), std::string::npos);
}

TEST_F(EditFolderTest, NoLoginIsRefusedAlikeForEveryId) {
  logout();
  std::string known = edit(top, editForm(top, "x"));
  std::string unknown = edit("20069999999999", editForm("20069999999999", "x"));
  EXPECT_NE(known.find(kDenied), std::string::npos);
  // The whole answers are compared, not just the message, since any difference would tell a
  // visitor which IDs exist.
  EXPECT_EQ(known, unknown);
  // Asking for the form gives the same refusal as saving, so the login is tested before the action
  // separates the two.
  EXPECT_EQ(edit(top, {{"FolderID", top}}, false), known);
  EXPECT_EQ(f.scalar("SELECT FolderName FROM QW_Class WHERE ID = ?", {Variant(top)}).text(), "新闻");
  // Logged in without the top-folder edit right.
  f.session().set("Name", Variant("editor"));
  f.session().set("ArticlePower", Variant(2));
  f.session().set("PowerList", Variant("QWA10005"));
  EXPECT_NE(edit(top, editForm(top, "x")).find(kDenied), std::string::npos);
  // The lower right is enough for the child. The posted name is the one it already has, so a
  // folder must not count as its own duplicate.
  EXPECT_NE(edit(child, editForm(child, "国内", "8")).find("成功"), std::string::npos);
}

TEST_F(EditFolderTest, FormMarksOnlyTheStoredTemplateAndEncodesValues) {
  // Written straight into the table, because a save would strip the quote that the form has to
  // encode.
  f.exec("UPDATE QW_Class SET FolderName = ?, FolderTemplateID = ? WHERE ID = ?",
         {Variant("a\"><b>x"), Variant(templateId("其它1")), Variant(top)});
  // No template has the ID 999, which forces the fallback to the default article template.
  f.exec("UPDATE QW_Class SET ArticleTemplateID = 999 WHERE ID = ?", {Variant(top)});
  std::string page = edit(top, {{"FolderID", top}}, false);
  // Finds the option by its text, goes back to where its tag opens and looks for the selected mark
  // in between. An option that is absent counts as not selected, so a negative check does not
  // prove that it is offered.
  auto selected = [&](const std::string& name) {
    auto at = page.find(">" + name + "</option>");
    if (at == std::string::npos) return false;
    size_t open = page.rfind("<option", at);
    return page.substr(open, at - open).find("selected") != std::string::npos;
  };
  EXPECT_TRUE(selected("其它1")) << page;
  EXPECT_FALSE(selected("默认1"));
  // A stored template that no option matches: the default is offered.
  EXPECT_TRUE(selected("默认3"));
  EXPECT_FALSE(selected("其它3"));
  EXPECT_NE(page.find("value=\"a&quot;&gt;&lt;b&gt;x\""), std::string::npos);
  EXPECT_EQ(page.find("<b>x"), std::string::npos);
  EXPECT_NE(page.find("value=\"news\" "), page.find("id=\"folder_add\""));
  // The 9 is the value stored by the add form, so the script picks the folder's own setting when
  // the page loads.
  EXPECT_NE(page.find("SelectArticleFsoType('9');"), std::string::npos);
  EXPECT_NE(page.find("name=\"TopFlag\" value=\"1\" checked"), std::string::npos);
  EXPECT_EQ(page.find("TreeParentID"), std::string::npos);
  EXPECT_NE(page.find("<title>编辑频道</title>"), std::string::npos) << "the window's caption";

  // The edit form of a folder at depth 3 shows the last segment; the parent
  // list is built afresh, whatever an Application value holds.
  f.application().values().set("ChannelFolderID", Variant(child));
  f.application().values().set("ChannelFolderTreeList", Variant("<option value=\"x\">缓存</option>"));
  page = edit(grandchild, {{"FolderID", grandchild}}, false);
  // The stored path is news/china/beijing/, and only its last part is shown, in a disabled field,
  // since an edit cannot change it.
  EXPECT_NE(page.find("disabled value=\"beijing\""), std::string::npos) << page;
  EXPECT_EQ(page.find("缓存"), std::string::npos);
  // Below the top the domain is a hidden field, because it is set on the top folder and copied
  // down from there.
  EXPECT_NE(page.find("type=\"hidden\" name=\"FolderDomain\" value=\"http://news.example.com/\""),
            std::string::npos);
}

TEST_F(ChannelFolderTest, AddFormsForTopAndSubFolders) {
  PageRequest req{.path = "/admin/Article/Article_CreateFolder.asp"};
  // Parent 0 asks for a top folder: no parent list, depth 1, an editable domain and templates of
  // type 1.
  std::string page = run(req, "GetAddChannelFolder", Variant(1), "0", "Article_CreateFolderSave.asp", "频道", "文章");
  EXPECT_NE(page.find("action=\"Article_CreateFolderSave.asp\""), std::string::npos);
  EXPECT_NE(page.find("<title>创建新频道</title>"), std::string::npos) << "the window's caption";
  EXPECT_EQ(page.find("parentID"), std::string::npos);
  EXPECT_NE(page.find("name=\"tj\" value=\"1\""), std::string::npos);
  EXPECT_NE(page.find("name=\"TopFlag\" value=\"1\" checked"), std::string::npos);
  EXPECT_NE(page.find("<input name=\"FolderDomain\" type=\"text\""), std::string::npos);
  EXPECT_NE(page.find("selected>默认1</option>"), std::string::npos);
  EXPECT_EQ(page.find("其它2"), std::string::npos);  // type 2 is for folders below the top
  EXPECT_NE(page.find("onload=\"SelectArticleFsoType('9');\""), std::string::npos);

  addSave(addForm("0", "新闻", "news"));
  std::string top = idOf("新闻");
  // The planted list bears the real parent's ID, so a lookup by ID would accept it; the form must
  // still build its own list.
  f.application().values().set("ChannelFolderID", Variant(top));
  f.application().values().set("ChannelFolderTreeList", Variant("<option value=\"p\" selected>新闻</option>"));
  page = run(req, "GetAddChannelFolder", Variant(1), top, "Article_CreateFolderSave.asp", "栏目", "文章");
  EXPECT_EQ(page.find("<option value=\"p\" selected>新闻</option>"), std::string::npos) << "no stale list";
  EXPECT_NE(page.find("<select name=\"parentID\">"), std::string::npos) << page;
  EXPECT_NE(page.find(top), std::string::npos);
  EXPECT_EQ(page.find("TopFlag"), std::string::npos);
  // The form carries values taken from the parent: depth 1 plus 1 gives 2, and the path news/ and
  // the domain are the parent's own.
  EXPECT_NE(page.find("name=\"tj\" value=\"2\""), std::string::npos);
  EXPECT_NE(page.find("name=\"folder\" value=\"news/\""), std::string::npos);
  EXPECT_NE(page.find("type=\"hidden\" name=\"FolderDomain\" value=\"http://news.example.com/\""),
            std::string::npos);
  EXPECT_NE(page.find("selected>默认2</option>"), std::string::npos);
  EXPECT_NE(page.find("<title>创建新栏目</title>"), std::string::npos);
}

TEST_F(ChannelFolderTest, AddFormRefusesAVisitorBeforeReadingAnything) {
  addSave(addForm("0", "新闻", "news"));
  std::string top = idOf("新闻");
  logout();
  PageRequest req{.path = "/admin/Article/Article_CreateFolder.asp"};
  // Both kinds of parent are tried, because only the second would need a folder row to be read.
  for (const std::string& parent : {std::string("0"), top}) {
    std::string page =
        run(req, "GetAddChannelFolder", Variant(1), parent, "Article_CreateFolderSave.asp", "栏目", "文章");
    EXPECT_NE(page.find(kDenied), std::string::npos) << parent;
    // Template names, the parent's path and the form tag each stand for a part of the page that
    // may be produced only after the right has been tested.
    EXPECT_EQ(page.find("默认"), std::string::npos) << page;
    EXPECT_EQ(page.find("news/"), std::string::npos);
    EXPECT_EQ(page.find("<form"), std::string::npos);
  }
}

}  // namespace
