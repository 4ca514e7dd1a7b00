// The picture and download label wizards: tables of cases over the eleven
// rows.
#include "template/wizards/media/MediaWizards.h"

#include <gtest/gtest.h>

#include "template/wizards/WizardPageTest.h"

namespace {

using qw::Variant;
using qw::test::Fields;

// Adds only the folder data; the page calls, the label storage and the editor rights come from the
// base fixture.
struct MediaWizardTest : qw::tmpl::test::WizardPageTest {
  // One folder for each of channels 2, 3 and 1. A wizard must list its own channel's folder alone,
  // so the other two act as decoys: the expected markup closes the select right after P1 or D1.
  void folders() {
    f.exec("INSERT INTO QW_Class (ID, FolderName, TN, TS, TJ, ChannelID, FolderOrder) VALUES "
           "('P1', '山水', '0', 'P1,', 1, 2, 1), ('D1', '软件', '0', 'D1,', 1, 3, 1), ('A1', '新闻', '0', 'A1,', 1, 1, 1)");
  }
};

// Opens each wizard without a label and checks the defaults of the parameter tables in the
// finished page, along with the script, the preview and the closing call.
TEST_F(MediaWizardTest, NewLabelsShowTheirDefaults) {
  folders();
  struct Case {
    const char* page;
    std::vector<const char*> parts;
  } cases[] = {
      {"GetPictureList",
       {"<option value=\"0\" selected>- 不指定栏目 -</option><option value='P1'>山水 </option></select>",
        "value=\"true\" checked>允许包含子栏目", "id=\"PicWidth\" type=\"text\" class=\"textbox\" value=\"130\"",
        "id=\"PicHeight\" type=\"text\" class=\"textbox\" value=\"90\"", "name=\"PictureProperty\" value=\"0\" checked",
        "<option value=\"1\" selected>①:仅显示缩略图</option>", "id=\"PicPictureNumber\" type=\"text\" class=\"textbox\" value=\"10\"",
        "id=\"ColNumber\" type=\"text\" class=\"textbox\" value=\"5\"", "<option value=\"ID Desc\">图片ID(降序)</option>",
        "<tr id=\"style40\">", "<span id=\"NavWord\">", "<span id=\"LinkWord\">", "<option value=\"left\" selected>左对齐</option>",
        "<script language=\"JavaScript\">SelectPicStyle(1);</script>", "name=\"LabelFlag\" id=\"LabelFlag\" value=\"\"",
        "../LabelJS/GetPictureList.JS", "../View/ViewPicArticle.htm','new','left=250,top=50,width=450,height=230'"}},
      {"GetLastPictureList",
       {"id=\"PerPageNumber\" type=\"text\" class=\"textbox\" value=\"20\"", "SelectPicStyle(1);</script>",
        "../View/ViewPagePicturelist.htm"}},
      {"GetCirPictureList",
       {"<legend>栏目属性设置</legend>", "<legend>栏目图片列表标签属性设置</legend>",
        "id=\"ColNum\" type=\"text\" class=\"textbox\" value=\"1\"", "<option value=\"0\" selected>背景颜色</option>",
        "style=\"display:none\"><td width=\"50%\">图片属性&nbsp;<input type=\"radio\" name=\"PictureProperty\" value=\"0\" checked",
        "SelectPicStyle(1);</script>"}},
      {"GetCorrelativePicture",
       {"<option value=\"5\" selected>⑤:名称+添加日期:左右</option>", "SelectPicStyle(5);</script>",
        "id=\"PicPictureNumber\" type=\"text\" class=\"textbox\" value=\"10\""}},
      {"GetStripPicture", {"<option value=\"0\" selected>- 不指定栏目 -", "../LabelJs/GetStripPicture.JS", "SelectPicStyle(1);</script>"}},
      {"GetSlidePicture",
       {"id=\"PicWidth\" type=\"text\" class=\"textbox\" value=\"120\"", "id=\"ChangeTime\" type=\"text\" class=\"textbox\" value=\"5000\"",
        "name=\"ShowTitle\" value=\"true\" checked", "onClick=\"CheckForm();\""}},
      {"GetMarqueePicture",
       {"id=\"MarqueeWidth\" type=\"text\" class=\"textbox\" value=\"450\"", "name=\"ShowTitle\" value=\"true\" checked",
        "<script language=\"JavaScript\">SetStatus('True');</script>"}},
      {"GetDownLoadList",
       {"<option value=\"0\" selected>- 不指定栏目 -</option><option value='D1'>软件 </option></select>",
        "name=\"ShowClassName\" value=\"false\" checked", "name=\"DownLoadProperty\" value=\"0\" checked",
        "<tr id=\"MoreLinkArea\">", "<td width=\"50%\" style=\"display:none\">显示方式 (预留功能)",
        "<option value=\"ID Desc\">下载ID(降序)</option>"}},
      {"GetLastDownLoadList",
       {"name=\"IncludeSubClass\" value=\"true\" checked", "name=\"ShowClassName\" value=\"true\" checked",
        "name=\"LabelFlag\" id=\"LabelFlag\" value=\"1\"", "value=\"查看样式\""}},
      {"GetCirDownLoadList",
       {"id=\"ColNumber\" type=\"text\" class=\"textbox\" value=\"2\"", "name=\"LabelFlag\" id=\"LabelFlag\" value=\"1\"",
        "<legend>下载列表属性设置</legend>"}},
      {"GetCorrelativeDownLoad",
       {"data-fields=\"=3,CorrelativeDownLoadNumber,", "name=\"LabelFlag\" id=\"LabelFlag\" value=\"0\"",
        "id=\"CorrelativeDownLoadNumber\" type=\"text\" class=\"textbox\" value=\"10\""}},
  };
  // Ties the cases to the table: a wizard added without a case here stops the test at once.
  ASSERT_EQ(std::size(cases), qw::tmpl::mediaWizards().size());
  for (const Case& c : cases) {
    // The folder in the query carries markup, so one request checks both the defaults and the
    // escaping.
    auto r = wizard(c.page, {{"FolderID", "<b>x"}});
    // Without a LabelID the form is in adding mode; the stored label test expects Edit instead.
    EXPECT_TRUE(r.contains("name=\"Action\" id=\"Action\" value=\"Add\"")) << c.page;
    EXPECT_TRUE(r.contains(std::string("value=\"") + c.page + ".asp\"")) << c.page;
    EXPECT_FALSE(r.contains("<b>x")) << c.page << ": the folder is escaped";
    // The whole page is printed on a failure, because a missing fragment alone does not show what
    // was drawn in its place.
    for (const char* part : c.parts) EXPECT_TRUE(r.contains(part)) << c.page << ": " << part << "\n" << r.text;
  }
}

// Feeds stored label texts through the parser into the form: short lists, quoted values, extra
// values, unknown options and a value holding script. Odd values must leave options unmarked
// instead of breaking the page or turning back into the defaults of a new label.
TEST_F(MediaWizardTest, StoredLabelsReadBackAndBadOnesOpenSoundly) {
  folders();
  // Creating P9 and deleting it again gives a label whose folder did exist once, as happens when a
  // folder is removed after the label was saved.
  f.exec("INSERT INTO QW_Class (ID, FolderName, TN, TS, TJ, ChannelID, FolderOrder) VALUES ('P9', '旧', '0', 'P9,', 1, 2, 9)");
  const std::string gone = "P9";
  f.exec("DELETE FROM QW_Class WHERE ID = 'P9'");
  // parts must all be in the page and absent must not. The absent lists mostly name defaults that
  // would reappear if an unknown value were treated as a missing one, such as the first style
  // still being marked.
  struct Case {
    const char* page;
    std::string content;
    std::vector<const char*> parts;
    std::vector<const char*> absent;
  } cases[] = {
      {"GetPictureList", "{$GetPictureList(P1,true,,,_blank,1,3,,,,ID Asc,0,更多,,,0,·,,,)}",
       {"<option selected value='P1'>山水</option>", "name=\"PictureProperty\" value=\"1\" checked",
        "<option value=\"3\" selected>", "SelectPicStyle(3);</script>", "<option value=\"ID Asc\" selected>",
        "id=\"MoreLinkWord\" type=\"text\" class=\"textbox\" value=\"更多\"", "id=\"TxtNavi\" type=\"text\" class=\"textbox\" value=\"·\"",
        "id=\"PicWidth\" type=\"text\" class=\"textbox\" value=\"130\""},
       {}},
      // A stored style that would run code: no style is marked, the call gets an empty argument.
      {"GetPictureList", "{$GetPictureList(-1,maybe,0,,,x,1);alert(1);//)}",
       {"SelectPicStyle();</script>", "id=\"PicWidth\" type=\"text\" class=\"textbox\" value=\"0\"",
        "value=\"true\">允许包含子栏目"},
       {"alert(1)", " selected>①", "name=\"PictureProperty\" value=\"0\" checked", "value=\"0\" selected>- 不指定栏目"}},
      {"GetStripPicture", "{$GetStripPicture(\"P1\",\"true\",,,,9,,,,,,,nav.gif)}",
       {"<option selected value='P1'>", "SelectPicStyle(9);</script>", "<option value=\"1\" selected>图片导航",
        "id=\"NaviPic\" type=\"text\" class=\"textbox\" value=\"nav.gif\""},
       {" selected>①", "<option value=\"0\" selected>文字导航"}},
      // A folder of the other channel, or one deleted, leaves "- 当前栏目(通用)-".
      {"GetDownLoadList", "{$GetDownLoadList(P1,false,TRUE,,1,,,,id desc,,x,0,,0,m,,,,,)}",
       {"name=\"ShowClassName\" value=\"true\" checked", "name=\"DownLoadProperty\" value=\"1\" checked",
        "<tr id=\"MoreLinkArea\" style=\"display:none\">", "id=\"MoreLinkWord\" type=\"text\" class=\"textbox\" value=\"m\"",
        "id=\"DownLoadListNumber2\" type=\"text\" class=\"textbox\" value=\"10\""},
       {"P1'", " selected>下载ID", "value=\"true\" checked>允许包含子栏目", "ShowStyle\" id=\"ShowStyle\"><option value=\"1\" selected"}},
      {"GetMarqueePicture", "{$GetMarqueePicture(" + gone + ",true,up,Hits Desc,,,,False)}",
       {"<option value=\"up\" selected>", "<option value=\"Hits Desc\" selected>", "name=\"ShowTitle\" value=\"false\" checked",
        "SetStatus('False');</script>"},
       {"value=\"0\" selected>- 不指定栏目"}},
      {"GetCirPictureList", "{$GetCirPictureList(,,,,,,,,,,,,,,,,,,3,fc,1,bg.gif,extra,more)}",
       {"id=\"ColNum\" type=\"text\" class=\"textbox\" value=\"3\"", "<option value=\"1\" selected>背景图片",
        "id=\"PicMenuBg\" type=\"text\" class=\"textbox\" value=\"bg.gif\"", "id=\"ColorMenuBg\" type=\"text\" class=\"textbox\" value=\"\""},
       {"extra"}},
      // Empty types show the picture blocks.
      {"GetCirDownLoadList", "{$GetCirDownLoadList(3,,1,bg.gif,true,_blank,8,,,Hits Desc,1,,0,more,,5,right,,)}",
       {"id=\"ColNumber\" type=\"text\" class=\"textbox\" value=\"3\"", "id=\"PicMenuBg\" type=\"text\" class=\"textbox\" value=\"bg.gif\"",
        "name=\"ShowClassName\" value=\"true\" checked", "id=\"RowHeight\" type=\"text\" class=\"textbox\" value=\"20\"",
        "<option value=\"Hits Desc\" selected>", "<option value=\"right\" selected>", "name=\"LabelFlag\" id=\"LabelFlag\" value=\"1\""},
       {}},
      {"GetCorrelativeDownLoad", "{$GetCorrelativeDownLoad(x,5,,,2,_blank,,,,3,center,tc)}",
       {"id=\"CorrelativeDownLoadNumber\" type=\"text\" class=\"textbox\" value=\"5\"", "<option value=\"1\" selected>图片导航",
        "<option value=\"center\" selected>", "name=\"LabelFlag\" id=\"LabelFlag\" value=\"0\""},
       {}},
      {"GetLastDownLoadList", "{$GetLastDownLoadList(,,false,,,,false,2)}",
       {"name=\"ShowClassName\" value=\"false\" checked", "name=\"IncludeSubClass\" value=\"false\" checked",
        "<option value=\"2\" selected>样式二", "id=\"PerPageNumber\" type=\"text\" class=\"textbox\" value=\"20\""},
       {}},
      // The function name in another case stays a prefix of the first value.
      {"GetLastPictureList", "{$getlastpicturelist(5)}",
       {"id=\"PerPageNumber\" type=\"text\" class=\"textbox\" value=\"{$getlastpicturelist(5\""}, {}},
  };
  for (const Case& c : cases) {
    const std::string id = stored(c.content, 2);
    // The blanks around the ID check that it is trimmed before the lookup; otherwise the label
    // would not be found and Edit would not appear.
    auto r = wizard(c.page, {{"LabelID", " " + id + " "}});
    EXPECT_TRUE(r.contains("value=\"Edit\"")) << c.content;
    for (const char* part : c.parts) EXPECT_TRUE(r.contains(part)) << c.content << ": " << part << "\n" << r.text;
    // Only the fragment is reported here, since what matters is that it turned up at all.
    for (const char* part : c.absent) EXPECT_FALSE(r.contains(part)) << c.content << ": " << part;
  }
}

// Covers which label IDs open a wizard, where the ID may come from, and which rights are needed,
// for each row of the table.
TEST_F(MediaWizardTest, LabelIdsRightsAndRefusals) {
  const std::string list = stored("{$GetPictureList(0)}", 1);
  // Holds the same text as list but is refused below, so the refusal depends on how the label is
  // filed and not on its content.
  const std::string free = addLabel("自由", 1, "0", "{$GetPictureList(0)}");
  // The full reply, compared for equality: a refused ID must give this script and no part of the
  // form.
  const std::string refused = "<Script>alert('参数传递出错!');top.close();</Script>";
  for (const qw::tmpl::LabelWizardInfo& w : qw::tmpl::mediaWizards()) {
    const std::string page = w.function;
    SCOPED_TRACE(page);
    // An ID of blanks counts as none and opens an empty form instead of a refusal.
    EXPECT_TRUE(wizard(page, {{"LabelID", "   "}}).contains("value=\"Add\""));
    // Three kinds of bad ID share one answer: a label of the wrong sort, a number that was never
    // stored, and text with quotes that would change a query if it were pasted in.
    for (const std::string& id : {free, std::string("2020999"), std::string("1' or '1'='1")})
      EXPECT_EQ(wizard(page, {{"LabelID", id}}).text, refused) << id;
    // A posted ID opens the label only where the ID is read from any field.
    const bool anywhere = wizard(page, {}, {{"LabelID", list}}).contains("value=\"Edit\"");
    // Compares the behaviour with the table, and the next check compares it with a fixed list of
    // pages, so changing a row's labelIdAnywhere alone also fails.
    EXPECT_EQ(anywhere, w.labelIdAnywhere);
    EXPECT_EQ(anywhere, page != "GetSlidePicture" && page != "GetLastDownLoadList" && page != "GetCirDownLoadList" &&
                            page != "GetCorrelativeDownLoad");
  }
  // Each string lacks one of the two rights: the first has QWTemplatePower but not QWTL10001, the
  // second the reverse. Either gap must be refused, so having one right is not enough.
  for (const char* powers : {"QWTemplatePower,QWTL10002", "QWTL10001"}) {
    asEditor(powers);
    for (const qw::tmpl::LabelWizardInfo& w : qw::tmpl::mediaWizards()) {
      auto r = wizard(w.function);
      EXPECT_TRUE(r.contains("你没有此项操作的权限")) << w.function << powers;
      EXPECT_TRUE(r.contains("window.close();")) << w.function;
      // The message alone would not prove the refusal; the form must be missing as well.
      EXPECT_FALSE(r.contains("myform")) << w.function;
    }
  }
  // With both rights together the form opens, which shows that the refusals above came from the
  // missing right and not from being an editor.
  asEditor("QWTemplatePower,QWTL10001");
  EXPECT_TRUE(wizard("GetPictureList").contains("myform"));
}

// The path given to the picture picker is made from the configured folders; with no upload folder
// it must be empty, not the bare install folder.
TEST_F(MediaWizardTest, AnEmptyUploadFolderLeavesThePickerPathEmpty) {
  // Checks the normal path first, so the later match shows a real change. The \x26 is the script
  // escape for an ampersand.
  EXPECT_TRUE(wizard("GetPictureList").contains("UpFiles\\x26ShowVirtualPath=true"));
  // InstallDir is set to a slash on purpose: joining it to the empty folder would give CurrPath=/
  // and fail the check below.
  f.exec("UPDATE QW_Config SET UpFilesDir = '', InstallDir = '/'");
  auto r = wizard("GetPictureList");
  EXPECT_TRUE(r.contains("SelectPic.asp?CurrPath=\\x26ShowVirtualPath=true")) << r.text;
}

}  // namespace
