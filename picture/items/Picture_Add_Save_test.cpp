/*
 * Posts the picture group form to the save page and checks the answering script, the stored
 * QW_Photo row, the Session and the files on disk. The tests start from one acceptable Add form
 * and override just the fields they are about, so a failure points at those fields. Database,
 * Session and the list of published keys (PictureRefresh::calls) belong to the fixture and outlive
 * a request. Several saves in one test therefore build on each other, and a test must clear or
 * vary what an earlier save left behind.
 */
#include <regex>

#include "picture/items/PicturePageTest.h"
#include "tests/support/HostileMarkup.h"
#include "tests/support/LoopbackHttpServer.h"

namespace qw::picture::test {
namespace {

class SaveTest : public PicturePageTest {
 protected:
  // Lays extra over a complete form: a name already there gets its new value in place, a new name
  // is appended. A field can thus be blanked with an empty value but not left out of the post.
  Fields form(Fields extra = {}) {
    Fields out{{"Action", "Add"}, {"tid", "S1"}, {"title", "Tom's Hills"}, {"PhotoUrl", "/UpFiles/t.jpg"},
               {"PicUrls", "one|/UpFiles/1.jpg|||two|/UpFiles/2.jpg"}, {"Content", " <p style=\"a; b\">hi</p> "},
               {"author", "Ann"}, {"Origin", "本站原创"}, {"KeyWords", "a|b"}, {"AddDate", "2026-3-4 10:20:30"},
               {"rank", "★★★"}, {"Hits", "5"}, {"HitsByDay", "1"}, {"TemplateID", "0"}, {"fnametype", ".htm"},
               {"Verific", "1"}, {"Comment", "1"}, {"DisplayMode", "1"}};
    for (auto& [k, v] : extra) {
      // Without this flag an overridden name would also be appended and posted twice, and the
      // result would depend on which of the two values the page reads.
      bool replaced = false;
      for (auto& [ok, ov] : out)
        if (ok == k) ov = v, replaced = true;
      if (!replaced) out.emplace_back(k, v);
    }
    return out;
  }
  // The path code travels in the query, not in the form. Passing an empty query drops it
  // altogether, which is how the defaults test reaches the fallback code.
  PageResult save(Fields extra = {}, Fields query = {{"PictureFsoType", "9"}}) {
    return post("Picture_Add_Save", form(std::move(extra)), std::move(query));
  }
};

// The two texts are treated differently: "Tom's Hills" loses its apostrophe, while the
// introduction loses its outer blanks but keeps the double quotes of its style attribute.
TEST_F(SaveTest, AddStoresTheGroupKeepsTheIntroductionsQuotesAndAsksToGoOn) {
  PageResult r = save();
  EXPECT_TRUE(r.contains("添加图片完成,继续添加图片吗?")) << r.text;
  EXPECT_TRUE(r.contains("location.href='Picture_add.asp?DisplayMode=1&FolderID=S1&Action=Add'")) << r.text;
  EXPECT_TRUE(r.contains("ButtonSymbol=ViewPictureFolder&FolderID=S1")) << r.text;
  auto row = f.query("SELECT * FROM QW_Photo");
  ASSERT_FALSE(row->eof());
  EXPECT_EQ(row->field("Title").text(), "Toms Hills");
  EXPECT_EQ(row->field("PictureContent").text(), "<p style=\"a; b\">hi</p>");
  EXPECT_EQ(row->field("PicUrls").text(), "one|/UpFiles/1.jpg|||two|/UpFiles/2.jpg");
  EXPECT_EQ(row->field("Hits").lng(), 5);
  EXPECT_EQ(row->field("HitsByDay").lng(), 1);
  EXPECT_EQ(row->field("Comment").lng(), 1);
  // The form posts no Recommend, just as a browser sends nothing for an unticked box, and the row
  // must then read 0.
  EXPECT_EQ(row->field("Recommend").lng(), 0);
  EXPECT_EQ(row->field("PictureFsoType").lng(), 9);
  EXPECT_EQ(row->field("RefreshTF").lng(), 0);
  EXPECT_EQ(row->field("OrderID").lng(), 1);
  EXPECT_EQ(row->field("PictureInput").text(), "admin");
  // The name is drawn anew on each add, so only its shape can be tested: digits and the posted
  // extension, with no directory in front for path code 9.
  EXPECT_TRUE(std::regex_match(row->field("Fname").text(), std::regex("[0-9]+\\.htm"))) << row->field("Fname").text();
  EXPECT_TRUE(std::regex_match(row->field("PicID").text(), std::regex("[0-9]{14,17}"))) << row->field("PicID").text();
  EXPECT_EQ(f.session().get("Author").text(), "Ann");
  EXPECT_EQ(f.session().get("KeyWords").text(), "a|b");
  // MakeHtml was not posted, so the generator must not have been called.
  EXPECT_TRUE(PictureRefresh::calls.empty());
}

TEST_F(SaveTest, BadInputAlertsAndStoresNothing) {
  // "Gone" is a picture folder marked deleted, and "A" in the table is an article folder. Both
  // must be answered like a missing folder.
  folder("Gone", "0", "gone", 2);
  f.exec("UPDATE QW_Class SET DelTF = 1 WHERE ID = 'Gone'");
  // Serves the duplicate title case, and is the one row that the count in the loop expects.
  group("dup", "S1", "Taken");
  // A PhotoUrl of two apostrophes is not empty as posted but is once its quotes are removed.
  // 2026-02-30 has the shape of a date but names no day. A missing folder and a bad date are
  // reported in one alert, joined by the script's own line break escape.
  const struct {
    Fields fields;
    // Empty stands for the default query of save() with code 9, not for a request without a query.
    Fields query;
    // Only the start of the alert is compared; text that follows it does not matter.
    const char* alert;
  } cases[] = {
      {{{"title", ""}}, {}, "图片名称不能为空!"},
      {{{"PhotoUrl", "''"}}, {}, "图片缩略图不能为空!"},
      {{{"tid", ""}}, {}, "[图片类别]必选! "},
      {{{"tid", "Gone"}}, {}, "[图片类别]必选! "},
      {{{"tid", "A"}}, {}, "[图片类别]必选! "},
      {{{"title", "Taken"}}, {}, "该类别已存在此篇图片! "},
      {{{"AddDate", "abc"}}, {}, "[添加日期]格式不正确! "},
      {{{"AddDate", "2026-02-30"}}, {}, "[添加日期]格式不正确! "},
      {{{"tid", ""}, {"AddDate", "abc"}}, {}, "[图片类别]必选! \\n[添加日期]格式不正确! "},
      {{{"TemplateID", "x"}}, {}, "图片模板选择错误!"},
      {{{"fnametype", ".php"}}, {}, "生成的类型选择错误!"},
      {{{"fnametype", "/../../admin/x.asp"}}, {}, "生成的类型选择错误!"},
      {{}, {{"PictureFsoType", "11"}}, "文件路径类型选择错误!"},
      {{}, {{"PictureFsoType", "0"}}, "文件路径类型选择错误!"},
      {{}, {{"PictureFsoType", "1.5"}}, "文件路径类型选择错误!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alert);
    PageResult r = c.query.empty() ? save(c.fields) : save(c.fields, c.query);
    EXPECT_TRUE(r.contains(std::string("alert('") + c.alert)) << r.text;
    EXPECT_TRUE(r.contains("history.back(")) << r.text;
    EXPECT_FALSE(r.contains("成功"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Photo"), 1);
  }
  // One test after the loop covers all cases, since nothing in between resets the Session.
  EXPECT_TRUE(f.session().get("Author").isEmpty());
}

TEST_F(SaveTest, CountersThatAreNoNumberStartAtZeroAndTheDefaultsHold) {
  // The empty query makes the last column show the fallback path code 1. An empty TemplateID is
  // taken as 0, whereas "x" is refused in the test above.
  save({{"Hits", "x"}, {"HitsByDay", ""}, {"TemplateID", ""}, {"Comment", ""}}, {});
  auto row = f.query("SELECT Hits, HitsByDay, TemplateID, Comment, PictureFsoType FROM QW_Photo");
  EXPECT_EQ(row->field(0).lng(), 0);
  EXPECT_EQ(row->field(1).lng(), 0);
  EXPECT_EQ(row->field(2).lng(), 0);
  EXPECT_EQ(row->field(3).lng(), 0);
  EXPECT_EQ(row->field(4).lng(), 1);
}

TEST_F(SaveTest, PictureNamesAreStoredAsPostedAndTheFormWritesThemAsScriptText) {
  // Each name carries something that would break a quoted script string: a backslash, a closing
  // script tag, a line break.
  const std::string names = "a\\b|/1.jpg|||</script><b>|/2.jpg|||line\nbreak|/3.jpg";
  save({{"PicUrls", names}});
  EXPECT_EQ(f.scalar("SELECT PicUrls FROM QW_Photo").text(), names);
  const std::string key = f.scalar("SELECT PicID FROM QW_Photo").text();
  PageResult form = get("Picture_Add", {{"Action", "Edit"}, {"PicID", key}});
  const size_t at = form.text.find("var PicUrls='");
  ASSERT_NE(at, std::string::npos) << form.text;
  // Cuts from the assignment to the quote and semicolon that end it. The closing tag inside the
  // second name follows a bar, not that pair, so if it were written raw it would stay in the cut
  // and be found.
  const std::string line = form.text.substr(at, form.text.find("';</script>", at) - at);
  EXPECT_EQ(line.find("</script>"), std::string::npos) << line;
  EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  // Four backslashes in this source are two in the page: the single stored one must come out
  // doubled.
  EXPECT_NE(line.find("a\\\\b"), std::string::npos) << line;
}

TEST_F(SaveTest, PublishNowBuildsThePagesAndOnlyThenMarksTheRow) {
  PageResult r = save({{"MakeHtml", "1"}});
  EXPECT_TRUE(r.contains("添加图片完成")) << r.text;
  ASSERT_EQ(PictureRefresh::calls.size(), 1u);
  auto row = f.query("SELECT PicID, Fname, RefreshTF FROM QW_Photo");
  EXPECT_EQ(PictureRefresh::calls[0], row->field(0).text());
  EXPECT_EQ(row->field(2).lng(), 1);
  // The page's place is the channel directory, the folder's directory S/S1/ and the drawn file
  // name, in that order.
  EXPECT_TRUE(std::filesystem::exists(disk(std::string(kChannelDir) + "S/S1/" + row->field(1).text())));

  // The second save needs a title of its own, as a repeated one in the same folder is refused
  // before publishing is reached. The row must survive the failed publish with RefreshTF still 0.
  PictureRefresh::fail = true;
  r = save({{"MakeHtml", "1"}, {"title", "second"}});
  EXPECT_TRUE(r.contains("图片已保存,发布失败:the template is missing")) << r.text;
  EXPECT_EQ(count("SELECT RefreshTF FROM QW_Photo WHERE Title = 'second'"), 0);
}

TEST_F(SaveTest, EditKeepsKeyInputAndRefreshStateAndChangesTheExtension) {
  group("k1", "S1", "Old");
  // These values differ from what an add would store (RefreshTF 0, input "admin"), so an edit that
  // overwrote them would show.
  f.exec("UPDATE QW_Photo SET Fname = '2026/abc.html', RefreshTF = 1, PictureInput = 'someone' WHERE PicID = 'k1'");
  // The blanks around the key must be trimmed, or the row would not be found.
  PageResult r = save({{"Action", "Edit"}, {"PicID", " k1 "}, {"tid", "T"}, {"title", "New"}, {"fnametype", ".htm"},
                       {"Page", "2"}});
  EXPECT_TRUE(r.contains("alert('图片修改成功!');")) << r.text;
  EXPECT_TRUE(r.contains("location.href='Picture_main.asp?DisplayMode=1&Page=2&ID=T'")) << r.text;
  auto row = f.query("SELECT Title, Tid, Fname, RefreshTF, PictureInput FROM QW_Photo WHERE PicID = 'k1'");
  EXPECT_EQ(row->field(0).text(), "New");
  EXPECT_EQ(row->field(1).text(), "T");
  // Only the extension is exchanged: 2026/abc.html with .htm becomes 2026/abc.htm, so directory
  // and base name survive.
  EXPECT_EQ(row->field(2).text(), "2026/abc.htm");
  EXPECT_EQ(row->field(3).lng(), 1);
  EXPECT_EQ(row->field(4).text(), "someone");
  EXPECT_TRUE(f.session().get("Author").isEmpty());

  // A posted KeyWord sends the administrator back to the search result instead of the folder; the
  // blank in "x y" is written as a plus sign.
  r = save({{"Action", "Edit"}, {"PicID", "k1"}, {"KeyWord", "x y"}, {"SearchType", "0"}});
  EXPECT_TRUE(r.contains("KeyWord=x+y&SearchType=0")) << r.text;
  EXPECT_TRUE(r.contains("ButtonSymbol=PictureSearch")) << r.text;

  r = save({{"Action", "Edit"}, {"PicID", "nope"}});
  EXPECT_TRUE(r.contains("alert('参数传递出错!')")) << r.text;
}

// An editor's introduction loses what runs script; the super
// administrator's edit stores it as typed.
TEST_F(SaveTest, AnEditorsIntroductionIsCleanedTheSuperAdministratorsStoredAsTyped) {
  // An empty list of rights with channel power 1 is enough to add.
  asEditor("", "1");
  EXPECT_TRUE(save({{"Content", qw::test::kHostileMarkup}}).contains("添加图片完成"));
  EXPECT_EQ(f.scalar("SELECT PictureContent FROM QW_Photo").text(), qw::test::kCleanedMarkup);
  // The super administrator edits the row the editor added, so the same markup passes through both
  // treatments.
  asSuper();
  const std::string key = f.scalar("SELECT PicID FROM QW_Photo").text();
  EXPECT_TRUE(save({{"Action", "Edit"}, {"PicID", key}, {"Content", qw::test::kHostileMarkup}}).contains("图片修改成功"));
  EXPECT_EQ(f.scalar("SELECT PictureContent FROM QW_Photo").text(), qw::test::kHostileMarkup);
}

TEST_F(SaveTest, RightsAreTestedFirst) {
  // QWP10013 does not cover an add, and QWP10012 does not help an editor whose channel power is 0.
  asEditor("QWP10013");
  EXPECT_TRUE(save().contains(kRefused));
  asEditor("QWP10012", "0");
  EXPECT_TRUE(save().contains(kRefused));
  loggedOut();
  EXPECT_TRUE(save().contains(kRefused));
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Photo"), 0);
  asSuper();
  // Action is compared with its case: "add" is neither operation and gets an empty answer, even
  // for the super administrator.
  EXPECT_EQ(save({{"Action", "add"}}).text, "");
}

TEST_F(SaveTest, KeysAreUniqueAndAFailedWriteIsReported) {
  save({{"title", "one"}});
  save({{"title", "two"}});
  EXPECT_EQ(count("SELECT COUNT(DISTINCT PicID) FROM QW_Photo"), 2);
  const std::string key = f.scalar("SELECT PicID FROM QW_Photo WHERE Title = 'one'").text();
  // The insert goes past the page, which shows that the database itself refuses a key twice.
  EXPECT_ANY_THROW(f.exec("INSERT INTO QW_Photo (PicID, Tid, Title) VALUES (?, 'S', 'x')", {Variant(key)}));

  f.refuseWrites("refuse_photo", "INSERT", "QW_Photo", "NEW.Title = 'boom'", "disk full");
  // The two saves above left "Ann" here; without clearing it the check below could not tell
  // whether the failed save stored it.
  f.session().set("Author", Variant());
  PageResult r = save({{"title", "boom"}, {"MakeHtml", "1"}});
  EXPECT_TRUE(r.contains("alert('保存失败:")) << r.text;
  EXPECT_TRUE(r.contains("disk full"));
  EXPECT_FALSE(r.contains("成功"));
  EXPECT_TRUE(f.session().get("Author").isEmpty());
  // MakeHtml was posted this time, so an empty list shows that a failed insert stops before
  // publishing.
  EXPECT_TRUE(PictureRefresh::calls.empty());
}

TEST_F(SaveTest, RemotePicturesGoBelowTheInstallationFolderAndBecomeItsSitePaths) {
  qw::test::LoopbackHttpServer remote;
  remote.on("/ok.gif", [](const qw::test::LoopbackHttpServer::Req&) {
    return qw::test::LoopbackHttpServer::Resp{200, {{"Content-Type", "image/gif"}}, "GIF89a-picture"};
  });
  // With the installation below /sub/, a copy written relative to the site root lands in another
  // place and is noticed.
  f.exec("UPDATE QW_Config SET InstallDir = '/sub/', SaveImgByDate = '0'");
  const std::string ok = remote.url("/ok.gif");
  // The same remote address stands in the picture list and in the introduction, so one save
  // exercises both.
  save({{"PicUrls", "far|" + ok}, {"Content", "<img src=\"" + ok + "\">"}, {"BeyondSavePic", "1"}});
  const std::string urls = f.scalar("SELECT PicUrls FROM QW_Photo").text();
  EXPECT_EQ(urls.rfind("far|/sub/BeyondPic/", 0), 0u) << urls;
  // Four characters are the name "far" and its bar; what remains is the site path.
  EXPECT_TRUE(std::filesystem::exists(disk(urls.substr(4)))) << urls;
  const std::string content = f.scalar("SELECT PictureContent FROM QW_Photo").text();
  EXPECT_EQ(content.find(ok), std::string::npos) << content;
  EXPECT_FALSE(std::filesystem::exists(disk("/BeyondPic")));
}

}  // namespace
}  // namespace qw::picture::test
