/*
 * Requests the add and edit form and its two upload frames, and looks for telling fragments in the
 * HTML. Rows, Session values and rights are set up first, then the page is fetched and searched,
 * so the tests depend on exact attribute order and spacing in the markup. Passing r.text on
 * failure prints the whole page.
 */
#include "download/items/DownPageTest.h"

namespace qw::download::test {
namespace {

// The empty class only gives these tests a suite name of their own; all helpers come from
// DownPageTest.
class DownFormTest : public DownPageTest {};

TEST_F(DownFormTest, AddShowsTheDefaultsTheSettingsListsAndTheUploadFrames) {
  // The Session value stands for the author of an earlier add; the form must offer it again, which
  // the check for value="Ann" below confirms.
  f.session().set("Author", Variant("Ann"));
  PageResult r = get("Down_Add", {{"Action", "Add"}, {"FolderID", "T"}});
  EXPECT_TRUE(r.contains("SetEnabledStatus(true)")) << r.text;
  EXPECT_TRUE(r.contains("name=\"DownForm\"")) << r.text;
  EXPECT_TRUE(r.contains("action=\"Down_add_save.asp?DownFsoType=")) << r.text;
  EXPECT_TRUE(r.contains("value=\"Win9x/NT/2000/XP\"")) << r.text;
  EXPECT_TRUE(r.contains("<option value=\"国产软件\">国产软件</option>")) << r.text;
  EXPECT_TRUE(r.contains("SetDownPT('WinXP')")) << r.text;
  EXPECT_TRUE(r.contains("value=\"KB\" checked")) << r.text;
  // The script variable exists even when there are no addresses yet; an edit fills it from the
  // row.
  EXPECT_TRUE(r.contains("var DownUrls='';")) << r.text;
  EXPECT_TRUE(r.contains("src=\"Down_UpPhotoForm.asp\"")) << r.text;
  EXPECT_TRUE(r.contains("src=\"Down_UpForm.asp\"")) << r.text;
  EXPECT_TRUE(r.contains("<option value=\"★★★\" selected>★★★</option>")) << r.text;
  EXPECT_TRUE(r.contains("下载内容页默认模板")) << r.text;  // the installation's default
  EXPECT_TRUE(r.contains("value=\"Ann\"")) << r.text;
  // The folder list marks the requested folder and offers no folder of another channel.
  EXPECT_TRUE(r.contains("folder tools")) << r.text;
  // "pics" belongs to another channel, so its absence shows that the list is limited by channel.
  EXPECT_FALSE(r.contains("folder pics")) << r.text;
  // Without a content template the choice says to add one.
  f.exec("DELETE FROM QW_Template WHERE ChannelID = 3 AND TemplateType = 3");
  // The same request as above, now with no template to choose: the form still answers and shows a
  // hint in its place.
  EXPECT_TRUE(get("Down_Add", {{"Action", "Add"}, {"FolderID", "T"}}).contains("请先添加下载模板"));
}

// One row value lands in an attribute and another in a script string, and each place needs its own
// escaping. The stored size "12.5MB" must come apart again into the number field and the checked
// unit.
TEST_F(DownFormTest, EditShowsTheRowEscapedAndTheSizeSplit) {
  download("d1", "T", "A\"<b>");
  // The doubled quote is SQL for a single one, so the stored text begins with x'; and would close
  // the script string, then the script block, if written raw.
  f.exec("UPDATE QW_DownLoad SET FlagUrl = 1, DownUrls = 'x'';</script><script>alert(1)//', DownLB = '国外软件' "
         "WHERE DownID = 'd1'");
  PageResult r = get("Down_Add", {{"Action", "Edit"}, {"DownID", "d1"}});
  EXPECT_TRUE(r.contains("value=\"A&quot;&lt;b&gt;\"")) << r.text;
  EXPECT_FALSE(r.contains("</script><script>alert(1)")) << r.text;
  EXPECT_TRUE(r.contains("value=\"12.5\"")) << r.text;
  EXPECT_TRUE(r.contains("value=\"MB\" checked")) << r.text;
  EXPECT_TRUE(r.contains("<option value=\"国外软件\" selected>")) << r.text;
  // FlagUrl 1 must check the mirror choice, whose click handler passes the same number.
  EXPECT_TRUE(r.contains("value=\"1\" checked onclick=\"SetFlagUrl(1);\"")) << r.text;
}

TEST_F(DownFormTest, RefusalsAndMissingRows) {
  // The last case names a good folder but writes the action as "add". It gets the same answer as a
  // missing folder, so the action is compared with its case.
  const struct {
    Fields query;
    const char* answer;
  } cases[] = {
      {{{"Action", "Edit"}, {"DownID", "nope"}}, "参数传递出错!"},
      {{{"Action", "Add"}, {"FolderID", "P"}}, "您没有选择下载目录!"},
      {{{"Action", "Add"}, {"FolderID", ""}}, "您没有选择下载目录!"},
      {{{"Action", "add"}, {"FolderID", "T"}}, "您没有选择下载目录!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    EXPECT_TRUE(get("Down_Add", c.query).contains(c.answer));
  }
  // This right covers editing only, so the add form is refused and no part of it may appear.
  asEditor("QWD10013");
  PageResult r = get("Down_Add", {{"Action", "Add"}, {"FolderID", "T"}});
  EXPECT_TRUE(r.contains(kRefused)) << r.text;
  EXPECT_FALSE(r.contains("DownForm"));
  // With the add right alone the form appears, but without the upload frames.
  asEditor("QWD10012");
  r = get("Down_Add", {{"Action", "Add"}, {"FolderID", "T"}});
  EXPECT_TRUE(r.contains("DownForm"));
  EXPECT_FALSE(r.contains("Down_UpForm.asp"));  // no upload right: no upload frames
  // Leaving out the frames is not enough, since each frame page can be requested by its own
  // address; both must refuse by themselves.
  for (const char* page : {"Down_UpForm", "Down_UpPhotoForm"}) EXPECT_TRUE(get(page).contains(kRefused)) << page;
  loggedOut();
  EXPECT_TRUE(get("Down_Add", {{"Action", "Add"}, {"FolderID", "T"}}).contains(kRefused));
}

// The two forms post different codes, 31 for the picture and 32 for the file, and name different
// folders. These values are what tells the two uploads apart when they are posted.
TEST_F(DownFormTest, UploadFormsPostTheirCodesAndMonthFolders) {
  PageResult photo = get("Down_UpPhotoForm");
  EXPECT_TRUE(photo.contains("name=\"UpLoadFrom\" id=\"UpLoadFrom\" value=\"31\"")) << photo.text;
  EXPECT_TRUE(photo.contains("/DownPhoto/")) << photo.text;
  EXPECT_TRUE(photo.contains("name=\"AutoReName\" value=\"4\"")) << photo.text;
  EXPECT_TRUE(photo.contains("同时生成缩略图")) << photo.text;
  PageResult file = get("Down_UpForm");
  EXPECT_TRUE(file.contains("value=\"32\"")) << file.text;
  EXPECT_TRUE(file.contains("/DownUrl/")) << file.text;
  // The fifth naming rule, value 4, must be the one chosen beforehand.
  EXPECT_TRUE(file.contains("name=\"AutoReName\" value=\"4\" checked")) << file.text;
  // One file is the default number, and the form's script builds its file inputs from this field.
  EXPECT_TRUE(file.contains("name=\"UpFileNum\" value=\"1\"")) << file.text;
  EXPECT_FALSE(file.contains("DefaultUrl")) << file.text;
}

}  // namespace
}  // namespace qw::download::test
