/*
 * Posts forms to the save page and checks the answer script, the stored QW_DownLoad row, the
 * Session and the calls made to a fake page generator. save() lays a test's changes over one
 * complete, valid form, so a case differs from a good post only in the fields it names. Tests of
 * an edit first put a row in place, or add one through the page, since an edit needs a key that
 * exists. Refusals are proved twice: by the alert in the answer and by a row count that has not
 * moved.
 */
#include <regex>

#include "download/items/DownPageTest.h"
#include "tests/support/HostileMarkup.h"

namespace qw::download::test {
namespace {

class DownSaveTest : public DownPageTest {
 protected:
  // The defaults carry their own edge cases: a leading space and an apostrophe in the title,
  // padding and double quotes in the description, and spaces around both address fields. DownUrls
  // and ServerUrls are both posted, so the stored DownUrls column shows which of them FlagUrl
  // chose. Changing a value here changes what several tests expect.
  Fields form(const Fields& extra = {}) {
    return with({{"Action", "Add"}, {"tid", "T"}, {"title", " Tom's Tool"}, {"DownVerSion", "1.0"},
                 {"DownLB", "国产软件"}, {"DownSize", "12.5"}, {"SizeUnit", "MB"},
                 {"Content", "  <p style=\"a; b\">hello</p> "}, {"author", "Ann"}, {"Origin", "本站原创"},
                 {"KeyWords", "a|b"}, {"AddDate", "2026-3-4 10:20:30"}, {"rank", "★★★"}, {"Hits", "5"},
                 {"TemplateID", "0"}, {"fnametype", ".htm"}, {"Verific", "1"}, {"FlagUrl", "0"},
                 {"DownUrls", " a.zip|/UpFiles/a.zip "}, {"ServerUrls", " soft/a.zip "}, {"DisplayMode", "1"}},
                extra);
  }
  // The file-path code travels in the query string and not in the form, so it has its own
  // parameter. The default 9 lies within the accepted 1 to 10.
  PageResult save(const Fields& extra = {}, Fields query = {{"DownFsoType", "9"}}) {
    return post("Down_Add_Save", form(extra), std::move(query));
  }
};

TEST_F(DownSaveTest, AddStoresTheRowRemembersTheEntriesAndAsksToGoOn) {
  PageResult r = save();
  EXPECT_TRUE(r.contains("添加下载完成,继续添加下载吗?")) << r.text;
  EXPECT_TRUE(r.contains("location.href='Down_add.asp?DisplayMode=1&FolderID=T&Action=Add'")) << r.text;
  auto row = f.query("SELECT * FROM QW_DownLoad");
  ASSERT_FALSE(row->eof());
  EXPECT_EQ(row->field("Title").text(), " Toms Tool");  // quotes gone, not trimmed
  // Number and unit share one column: "12.5" and "MB" are stored joined as "12.5MB".
  EXPECT_EQ(row->field("DownSize").text(), "12.5MB");
  EXPECT_EQ(row->field("DownContent").text(), "<p style=\"a; b\">hello</p>");  // trimmed as posted
  // FlagUrl 0 takes the posted DownUrls and drops its outer spaces; the posted ServerUrls value "
  // soft/a.zip " is not stored.
  EXPECT_EQ(row->field("DownUrls").text(), "a.zip|/UpFiles/a.zip");
  EXPECT_EQ(row->field("FlagUrl").lng(), 0);
  EXPECT_EQ(row->field("Hits").lng(), 5);
  EXPECT_EQ(row->field("DownFsoType").lng(), 9);
  EXPECT_EQ(row->field("RefreshTF").lng(), 0);
  EXPECT_EQ(row->field("OrderID").lng(), 1);
  EXPECT_EQ(row->field("DownInput").text(), "admin");
  // With path code 9 the name is digits and the posted extension, with no folder part in front.
  EXPECT_TRUE(std::regex_match(row->field("Fname").text(), std::regex("[0-9]+\\.htm"))) << row->field("Fname").text();
  EXPECT_TRUE(std::regex_match(row->field("DownID").text(), std::regex("[0-9]{14,17}"))) << row->field("DownID").text();
  EXPECT_EQ(f.session().get("Author").text(), "Ann");
  EXPECT_EQ(f.session().get("KeyWords").text(), "a|b");
  // MakeHtml was not posted, so the generator must not have been called; this agrees with the
  // RefreshTF of 0 above.
  EXPECT_TRUE(FakeRefresh::calls.empty());
}

// FlagUrl 1 stores ServerUrls in the DownUrls column with its spaces kept. The sizes show that
// number and unit fall back separately: "-1" with "MB" gives "0MB", while "3" with the unknown
// unit "GB<b>" gives "3KB".
TEST_F(DownSaveTest, MirrorModeKeepsThePathUntrimmedAndOddSizesReadAsTheyShould) {
  const struct {
    Fields fields;
    const char* size;
  } cases[] = {
      {{{"DownSize", ""}, {"SizeUnit", "KB"}}, "0KB"},
      {{{"DownSize", "abc"}, {"SizeUnit", "KB"}}, "0KB"},
      {{{"DownSize", "-1"}, {"SizeUnit", "MB"}}, "0MB"},
      {{{"DownSize", "3"}, {"SizeUnit", "GB<b>"}}, "3KB"},
  };
  // Each pass needs its own title, because a title already used in the folder is refused; the same
  // title then finds the row just added.
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    // The case table is const, so the title and FlagUrl are appended to a copy.
    Fields fields = c.fields;
    fields.emplace_back("title", "t" + std::to_string(++n));
    fields.emplace_back("FlagUrl", "1");
    save(fields);
    auto row = f.query("SELECT DownSize, DownUrls, FlagUrl FROM QW_DownLoad WHERE Title = ?",
                       {Variant("t" + std::to_string(n))});
    ASSERT_FALSE(row->eof());
    EXPECT_EQ(row->field(0).text(), c.size);
    EXPECT_EQ(row->field(1).text(), " soft/a.zip ");
    EXPECT_EQ(row->field(2).lng(), 1);
  }
}

TEST_F(DownSaveTest, BadInputAlertsAndStoresNothing) {
  // Folder "Gone" exists in the right channel but is marked deleted, so only the DelTF test can
  // turn it down.
  folder("Gone", "0", "gone", 3);
  f.exec("UPDATE QW_Class SET DelTF = 1 WHERE ID = 'Gone'");
  // This row makes the title "Taken" a duplicate in folder T. It is also why the counts below
  // expect 1 and not 0.
  download("dup", "T", "Taken");
  // Each case spoils one field of a good form. The folder is tried empty, unknown, deleted and
  // from another channel. The title made only of quotes is not empty as posted, but becomes empty
  // once its quotes are removed, so the emptiness test has to work on the stripped text.
  const struct {
    Fields fields;
    const char* alert;
  } cases[] = {
      {{{"tid", ""}}, "[下载类别]必选! \\n"},
      {{{"tid", "missing"}}, "[下载类别]必选! \\n"},
      {{{"tid", "Gone"}}, "[下载类别]必选! \\n"},
      {{{"tid", "P"}}, "[下载类别]必选! \\n"},
      {{{"title", "Taken"}}, "该类别已存在此项下载! \\n"},
      {{{"title", "''\"\""}}, "下载名称不能为空!"},
      {{{"AddDate", "abc"}}, "[添加日期]格式不正确! \\n"},
      {{{"TemplateID", "x"}}, "下载模板选择错误!"},
      {{{"fnametype", "/../x.asp"}}, "生成的类型选择错误!"},
      {{{"fnametype", ".php"}}, "生成的类型选择错误!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alert);
    PageResult r = save(c.fields);
    EXPECT_TRUE(r.contains(std::string("alert('") + c.alert)) << r.text;
    // The step back returns the user to the filled-in form.
    EXPECT_TRUE(r.contains("history.back(")) << r.text;
    EXPECT_FALSE(r.contains("成功"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM QW_DownLoad"), 1);
  }
  // An empty title is told at once, then among the gathered faults in their order.
  EXPECT_EQ(save({{"title", ""}, {"tid", ""}}).text,
            "<script>alert('下载名称不能为空!');history.back(-1);</script>"
            "<script language=\"Javascript\"> alert('[下载类别]必选! \\n[下载标题]不能为空! \\n');history.back(-1);"
            "</script>");
  // 0 and 11 lie just outside the range, and "x" is no number. "1 OR 1=1" begins with a valid
  // code, so reading only the leading digits would wrongly accept it.
  for (const char* code : {"11", "0", "x", "1 OR 1=1"}) {
    SCOPED_TRACE(code);
    PageResult r = save({}, {{"DownFsoType", code}});
    EXPECT_TRUE(r.contains("alert('文件路径类型选择错误!')")) << r.text;
    EXPECT_EQ(count("SELECT COUNT(*) FROM QW_DownLoad"), 1);
  }
  // Each refused post carried the author "Ann", so an empty Session value shows that nothing is
  // remembered before a save succeeds.
  EXPECT_TRUE(f.session().get("Author").isEmpty());
}

// An editor's introduction loses what runs script; the super
// administrator's edit stores it as typed.
TEST_F(DownSaveTest, AnEditorsIntroductionIsCleanedTheSuperAdministratorsStoredAsTyped) {
  // The editor has an empty list of rights, yet the "1" lets the add through; the same call with
  // "0" is refused in the test of rights below.
  asEditor("", "1");
  EXPECT_TRUE(save({{"Content", qw::test::kHostileMarkup}}).contains("添加下载完成"));
  EXPECT_EQ(f.scalar("SELECT DownContent FROM QW_DownLoad").text(), qw::test::kCleanedMarkup);
  asSuper();
  // The page draws the key itself, so the edit has to read it back from the row.
  const std::string key = f.scalar("SELECT DownID FROM QW_DownLoad").text();
  EXPECT_TRUE(save({{"Action", "Edit"}, {"DownID", key}, {"Content", qw::test::kHostileMarkup}}).contains("下载修改成功"));
  // The same row and the same markup now come back unchanged, so the cleaning depends on who saves
  // and not on the content.
  EXPECT_EQ(f.scalar("SELECT DownContent FROM QW_DownLoad").text(), qw::test::kHostileMarkup);
}

// Add and edit have separate rights, and each is tried without its own. Visitor 1 holds both codes
// but has "0" as the second value, which must outweigh them.
TEST_F(DownSaveTest, RefusesWithoutTheRightBeforeReadingAnything) {
  download("d1", "T", "Old");
  const Fields edit{{"Action", "Edit"}, {"DownID", "d1"}, {"title", "changed"}};
  for (int who = 0; who < 4; ++who) {
    if (who == 0) loggedOut();
    if (who == 1) asEditor("QWD10012 QWD10013", "0");
    if (who == 2) asEditor("QWD10013");  // may edit, not add
    if (who == 3) asEditor("QWD10012");  // may add, not edit
    // Visitor 3 may add, so posting the add would store a row and upset the count at the end;
    // visitor 2 is left out of the edit for the same reason.
    if (who != 3) {
      EXPECT_TRUE(save().contains(kRefused)) << who;
    }
    if (who != 2) {
      EXPECT_TRUE(save(edit).contains(kRefused)) << who;
    }
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_DownLoad"), 1);
  // The title is checked as well as the count, since an edit that slipped through would leave the
  // count at 1.
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_DownLoad WHERE Title = 'Old'"), 1);
}

TEST_F(DownSaveTest, EditKeepsKeyAndInputReplacesTheExtensionAndEncodesTheSearchInTheAnswer) {
  download("d1", "T", "Old");
  // The stored name has a folder part and ends in ".html", while the form posts ".htm". Only the
  // ending may change, because the rest is the address the page already has.
  f.exec("UPDATE QW_DownLoad SET Fname = '2006/3-20/12345678.html', RefreshTF = 1 WHERE DownID = 'd1'");
  PageResult r = save({{"Action", "Edit"}, {"DownID", "d1"}, {"title", "New"}, {"KeyWord", "</script>"},
                       {"SearchType", "新闻&x"}, {"Page", "2"}});
  EXPECT_TRUE(r.contains("alert('下载修改成功!')")) << r.text;
  // The search word is written into a script, where a raw closing tag would end the script block
  // early.
  EXPECT_FALSE(r.contains("</script>'")) << r.text;
  // The two characters of the search type become their code page 936 bytes, D0C2 and CEC5. The "&"
  // becomes %26, so it stays part of the value and does not start a new parameter.
  EXPECT_TRUE(r.contains("KeyWord=%3C%2Fscript%3E&SearchType=%D0%C2%CE%C5%26x")) << r.text;
  auto row = f.query("SELECT Title, Fname, DownInput, RefreshTF, DownContent FROM QW_DownLoad WHERE DownID = 'd1'");
  EXPECT_EQ(row->field(0).text(), "New");
  EXPECT_EQ(row->field(1).text(), "2006/3-20/12345678.htm");
  EXPECT_EQ(row->field(2).text(), "admin");
  // The row was marked as published before the edit, and an edit without MakeHtml leaves that mark
  // alone.
  EXPECT_EQ(row->field(3).lng(), 1);
  // The edit form also posted "Ann"; only an add remembers its entries.
  EXPECT_TRUE(f.session().get("Author").isEmpty());
  EXPECT_TRUE(save({{"Action", "Edit"}, {"DownID", "nope"}}).contains("alert('参数传递出错!')"));
  // "add" in lower case is no action: nothing stored, nothing answered.
  PageResult none = save({{"Action", "add"}, {"title", "z"}});
  EXPECT_TRUE(none.text.empty()) << none.text;
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_DownLoad"), 1);
}

TEST_F(DownSaveTest, PublishesOnlyWhenAskedAndMarksTheRowOnceThePageExists) {
  save({{"MakeHtml", "1"}});
  ASSERT_EQ(FakeRefresh::calls.size(), 1u);
  // count() returns the first field of the first row, so here it reads the flag of the only row.
  EXPECT_EQ(count("SELECT RefreshTF FROM QW_DownLoad"), 1);
  // From here the fake generator fails. The second row must still be stored, with the generator's
  // reason in the answer and RefreshTF left at 0.
  FakeRefresh::fail = true;
  PageResult r = save({{"MakeHtml", "1"}, {"title", "second"}});
  EXPECT_TRUE(r.contains("下载已保存,发布失败:the template is missing")) << r.text;
  EXPECT_EQ(count("SELECT RefreshTF FROM QW_DownLoad WHERE Title = 'second'"), 0);
}

TEST_F(DownSaveTest, ATakenKeyIsDrawnAgain) {
  // Thirty saves in quick succession make repeated key draws likely; none may surface as a failed
  // save. The titles differ so that the duplicate-title check stays out of the way.
  for (int i = 0; i < 30; ++i) ASSERT_FALSE(save({{"title", "t" + std::to_string(i)}}).contains("保存失败")) << i;
  EXPECT_EQ(count("SELECT COUNT(DISTINCT DownID) FROM QW_DownLoad"), 30);
  // Copying an existing key directly must throw. This proves that the table itself has the unique
  // index which the drawing of a new key relies on.
  EXPECT_THROW(f.exec("INSERT INTO QW_DownLoad (DownID, Title) SELECT DownID, 'x' FROM QW_DownLoad LIMIT 1"),
               qw::Error);
}

}  // namespace
}  // namespace qw::download::test
