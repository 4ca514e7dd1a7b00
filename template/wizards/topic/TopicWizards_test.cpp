// The special-topic label wizards: one table of cases over the nine rows.
#include "template/wizards/topic/TopicWizards.h"

#include <gtest/gtest.h>

#include "template/wizards/WizardPageTest.h"

namespace {

using qw::Variant;
using qw::test::Fields;

// The database fixture and the page helpers come from the base, so rows added by a test must be in
// place before it calls wizard().
struct TopicWizardTest : qw::tmpl::test::WizardPageTest {
  void topic(const std::string& id, const std::string& name) {
    // Channel 1 and an empty folder are fixed, and the id serves a second time as the English
    // name. A test therefore tells topics apart by id and shown name alone.
    f.exec("INSERT INTO QW_Special (ID, ChannelID, FolderID, SpecialName, SpecialEName) VALUES (?, 1, '', ?, ?)",
           {Variant(id), Variant(name), Variant(id)});
  }
};

// Opens each page without a LabelID, which gives an Add form, and looks for literal pieces of its
// HTML; a changed attribute order or quote fails the test even if the form looks the same. The
// topic list marks both -1 and 0 as selected. In a single-choice list the browser takes the last
// one marked, so the user sees 0, no topic.
TEST_F(TopicWizardTest, NewLabelsShowTheirDefaults) {
  topic("S1", "春节特辑");
  struct Case {
    const char* page;
    // Pieces are searched for separately, so their order here says nothing about their order on
    // the page.
    std::vector<const char*> parts;
  } cases[] = {
      {"GetSpecialArticleList",
       {"<select name=\"SpecialList\" id=\"SpecialList\" class=\"textbox\" style=\"width:70%\" onChange=\"SetLabelFlag(this)\">"
        "<option value=\"-1\" selected style=\"color:red\">- 当前专题(专题页通用)-</option><option value=\"0\" selected>- 不指定专题 -</option>"
        "<Option value=S1>春节特辑</Option></select>",
        "<tr id=\"MoreLinkArea\">", "id=\"ArticleListNumber2\" type=\"text\" class=\"textbox\" value=\"10\"",
        "id=\"RowHeight2\" type=\"text\" class=\"textbox\" value=\"20\"", "id=\"ColNumber\" type=\"text\" class=\"textbox\" value=\"1\"",
        "name=\"ShowClassName\" value=\"false\" checked", "name=\"ShowPicFlag\" value=\"false\" checked",
        "onBlur=\"CheckBadChar(this,&#39;文字导航&#39;);\"", "onBlur=\"CheckBadChar(this,&#39;内容样式&#39;);\"",
        "name=\"LabelFlag\" id=\"LabelFlag\" value=\"\"", "../LabelJS/GetSpecialArticleList.js",
        "../View/ViewSpecialArticleList.htm"}},
      {"GetLastSpecialArticle",
       {"id=\"PerPageNumber2\" type=\"text\" class=\"textbox\" value=\"20\"", "name=\"ShowClassName\" value=\"true\" checked",
        "name=\"LabelFlag\" id=\"LabelFlag\" value=\"1\""}},
      {"GetArticleTotalSpecialList",
       {"<option value=\"0\">--请选择--</option><option value=\"F1\">国内新闻</option></select>",
        "id=\"SpecialListNumber2\" type=\"text\" class=\"textbox\" value=\"10\"", "<tr id=\"MoreLinkArea\">"}},
      {"GetCirChannelSpecialList",
       {"<legend>栏目属性设置</legend>", "<legend>专题列表属性设置</legend>", "id=\"ColNumber\" type=\"text\" class=\"textbox\" value=\"2\"",
        "<option value=\"0\" selected>背景颜色</option>", "name=\"LabelFlag\" id=\"LabelFlag\" value=\"1\"",
        "../../Editor/SelectColor.asp"}},
      {"GetLastChannelSpecialList",
       {"id=\"PerPageNumber\" type=\"text\" class=\"textbox\" value=\"10\"", "name=\"LabelFlag\" id=\"LabelFlag\" value=\"1\""}},
      {"GetSpecialMarqueeArticle",
       {"<select name=\"SpecialID\" id=\"SpecialID\"", "id=\"MarqueeWidth2\" type=\"text\" class=\"textbox\" value=\"150\"",
        "value=\"0\" checked onClick=\"SetDisabled(0);\">默认方式", "<script language=\"JavaScript\">SetDisabled(0);</script>"}},
      {"GetSpecialPicArticleList",
       {"name=\"ShowTitle\" value=\"true\" checked", "name=\"ArticleProperty\" value=\"0\" checked",
        "<option value=\"1\" selected>样式一</option>", "<script language=\"JavaScript\">SelectPicStyle(1);</script>"}},
      {"GetSpecialSlideArticle",
       {"name=\"ShowTitle\" value=\"true\" checked", "name=\"ShowPicFlag\" value=\"false\" checked",
        "id=\"ChangeTime2\" type=\"text\" class=\"textbox\" value=\"5000\"", "onClick=\"CheckForm();\""}},
      {"GetSpecialStripArticle",
       {"id=\"StripArticleNumber\" type=\"text\" class=\"textbox\" value=\"1\"", "id=\"TxtNavi\" type=\"text\""}},
  };
  // Three folders test the filter of the folder list. F1 is in channel 1 and is offered, with the
  // blanks around its name trimmed; F2 is in channel 2 and F3 gets deleted below. The
  // GetArticleTotalSpecialList case expects the closing select tag right after F1, so a leaked F2
  // or F3 would break the match.
  f.exec("INSERT INTO QW_Class (ID, FolderName, TN, TS, TJ, ChannelID, FolderOrder) VALUES "
         "('F1', ' 国内新闻 ', '0', 'F1,', 1, 1, 1), ('F2', '图片', '0', 'F2,', 1, 2, 2), ('F3', '删', '0', 'F3,', 1, 1, 3)");
  // Has to run before the loop, or F3 would still count as a live folder of channel 1.
  f.exec("UPDATE QW_Class SET DelTF = 1 WHERE ID = 'F3'");
  // Stops the test when a wizard is added without a case, or a case without a wizard. It compares
  // counts alone; which page belongs to which row is checked by the strings inside the loop.
  ASSERT_EQ(std::size(cases), qw::tmpl::topicWizards().size());
  for (const Case& c : cases) {
    auto r = wizard(c.page, {{"FolderID", "0"}});
    EXPECT_TRUE(r.contains("name=\"Action\" id=\"Action\" value=\"Add\"")) << c.page;
    // The function name does double duty: it selects the page to open and, with .asp added, must
    // appear as a value in the form.
    EXPECT_TRUE(r.contains(std::string("value=\"") + c.page + ".asp\"")) << c.page;
    for (const char* part : c.parts) EXPECT_TRUE(r.contains(part)) << c.page << ": " << part << "\n" << r.text;
  }
}

// Saves a label, opens it by id and checks how its parts return to the fields. In the first case
// part 5 is empty, so RowHeight2 shows the default 20, while part 9 is 1 and checks ShowPicFlag as
// true. Part 1 is -1, which hides the more-link row by style but keeps its inputs, so 更多 is still
// there to be posted.
TEST_F(TopicWizardTest, StoredLabelsReadBackAndOddPartsOpenSoundly) {
  topic("S1", "春节特辑");
  struct Case {
    const char* page;
    const char* content;
    int flag;
    std::vector<const char*> parts;
    // Needed because finding a piece proves nothing about extra ones, such as a second selected
    // option or raw label text in the script.
    std::vector<const char*> absent;
  } cases[] = {
      // The topic being published: the more link is hidden; its fields still post.
      {"GetSpecialArticleList", "{$GetSpecialArticleList(-1,true,_blank,5,,,Hits Desc,2,1,1,dot.gif,0,更多,,3,right,t,d)}", 2,
       {"<tr id=\"MoreLinkArea\" style=\"display:none\">", "id=\"MoreLinkWord\" type=\"text\" class=\"textbox\" value=\"更多\"",
        "name=\"ShowClassName\" value=\"true\" checked", "name=\"ShowPicFlag\" value=\"true\" checked",
        "id=\"ArticleListNumber2\" type=\"text\" class=\"textbox\" value=\"5\"", "id=\"RowHeight2\" type=\"text\" class=\"textbox\" value=\"20\"",
        "<option value=\"Hits Desc\" selected>", "id=\"NaviPic\" type=\"text\" class=\"textbox\" value=\"dot.gif\"",
        "name=\"LabelFlag\" id=\"LabelFlag\" value=\"2\"", "value=\"Edit\""},
       {"<option value=\"0\" selected>- 不指定专题 -"}},
      // A chosen topic is marked; too few parts leave the rest to the defaults.
      {"GetSpecialArticleList", "{$GetSpecialArticleList(S1,true)}", 1,
       {"<Option value=S1 Selected>春节特辑</Option>", "<tr id=\"MoreLinkArea\">",
        "id=\"TitleLen\" type=\"text\" class=\"textbox\" value=\"30\"", "name=\"ShowPicFlag\" value=\"false\" checked"},
       {"<option value=\"left\" selected>"}},
      // A deleted topic shows the first option; a bad yes/no reads no.
      {"GetSpecialArticleList", "{$GetSpecialArticleList(S9,maybe)}", 0,
       {"name=\"ShowClassName\" value=\"false\" checked", "<tr id=\"MoreLinkArea\">"}, {"</Option> Selected>", "Option value=S1 Selected", "value=\"0\" selected>- 不指定"}},
      // The fixed flag replaces a stored one.
      {"GetLastSpecialArticle", "{$GetLastSpecialArticle(,,0)}", 2,
       {"name=\"LabelFlag\" id=\"LabelFlag\" value=\"1\"", "name=\"ShowClassName\" value=\"false\" checked",
        "id=\"PerPageNumber2\" type=\"text\" class=\"textbox\" value=\"20\""},
       {}},
      // A scrolling style that is no number reads 0; so does an empty one.
      {"GetSpecialMarqueeArticle", "{$GetSpecialMarqueeArticle(0,1,2,3,up,_self,ID Asc,4,x,5,0,red,a,b)}", 0,
       {"<script language=\"JavaScript\">SetDisabled(0);</script>", "value=\"0\" checked onClick=\"SetDisabled(0);\">默认方式",
        "<option value=\"up\" selected>", "<option value=\"ID Asc\" selected>", "value=\"0\" selected>- 不指定专题 -"},
       {}},
      {"GetSpecialMarqueeArticle", "{$GetSpecialMarqueeArticle(0,1,2,3,up,_self,ID Asc,4,1);alert(1)//,5)}", 0,
       {"SetDisabled(0);</script>"}, {"alert(1)"}},
      {"GetSpecialMarqueeArticle", "{$GetSpecialMarqueeArticle(0,1,2,3,up,_self,ID Asc,4,2)}", 0,
       {"SetDisabled(2);</script>", "value=\"1\" checked onClick=\"SetDisabled(1);\">纵向间隔滚动"}, {}},
      {"GetSpecialArticleList", "{$GetSpecialArticleList(0,true)}", 0,
       {"value=\"0\" selected>- 不指定专题 -", "name=\"ShowClassName\" value=\"true\" checked",
        "id=\"ArticleListNumber2\" type=\"text\" class=\"textbox\" value=\"10\"", "<tr id=\"MoreLinkArea\">"},
       {}},
      {"GetSpecialPicArticleList", "{$GetSpecialPicArticleList(0,,,,maybe)}", 0, {"name=\"ShowTitle\" value=\"false\" checked"},
       {}},
      // Yes/no as a number; an article property that is no number reads 0.
      {"GetSpecialPicArticleList", "{$GetSpecialPicArticleList(0,,,,0,y,3)}", 0,
       {"name=\"ShowTitle\" value=\"false\" checked", "name=\"ArticleProperty\" value=\"0\" checked",
        "<option value=\"3\" selected>样式三</option>", "SelectPicStyle(3);</script>",
        "id=\"PicWidth2\" type=\"text\" class=\"textbox\" value=\"130\""},
       {}},
      {"GetSpecialSlideArticle", "{$GetSpecialSlideArticle(S1,,,,,FALSE,7)}", 0,
       {"name=\"ShowTitle\" value=\"false\" checked", "name=\"ShowPicFlag\" value=\"true\" checked",
        "<Option value=S1 Selected>"},
       {}},
      {"GetCirChannelSpecialList", "{$GetCirChannelSpecialList(3,fc,,bg.gif)}", 0,
       {"<option value=\"1\" selected>背景图片</option>", "id=\"PicMenuBg\" type=\"text\" class=\"textbox\" value=\"bg.gif\"",
        "id=\"ColorMenuBg\" type=\"text\" class=\"textbox\" value=\"\""},
       {}},
      {"GetArticleTotalSpecialList", "{$GetArticleTotalSpecialList(F1)}", 0,
       {"<option value=\"F1\" selected>国内新闻</option>"}, {}},
      {"GetArticleTotalSpecialList", "{$GetArticleTotalSpecialList(F2)}", 0, {"<option value=\"0\">--请选择--"},
       {" selected>国内新闻", "图片</option>"}},
  };
  // F2 sits in channel 2 again, this time to show that a stored folder outside the list is neither
  // offered nor replaced by marking F1. The "please choose" entry is then left without a selected
  // mark.
  f.exec("INSERT INTO QW_Class (ID, FolderName, TN, TS, TJ, ChannelID, FolderOrder) VALUES "
         "('F1', '国内新闻', '0', 'F1,', 1, 1, 1), ('F2', '图片', '0', 'F2,', 1, 2, 2)");
  for (const Case& c : cases) {
    // The flag is saved next to the content, which lets the cases tell a stored flag that shows
    // through from one the wizard overrides.
    const std::string id = stored(c.content, c.flag);
    // The blanks around the id check that the page trims it before the lookup; untrimmed, it would
    // match no label.
    auto r = wizard(c.page, {{"LabelID", " " + id + " "}});
    for (const char* part : c.parts) EXPECT_TRUE(r.contains(part)) << c.content << ": " << part << "\n" << r.text;
    for (const char* part : c.absent) EXPECT_FALSE(r.contains(part)) << c.content << ": " << part;
  }
}

TEST_F(TopicWizardTest, RefusalsGoBackAndOnlyFunctionLabelsOpen) {
  // Its content looks just like a function call, so a refusal must come from what sort of label it
  // is and not from its text.
  const std::string free = addLabel("自由", 1, "0", "{$GetSpecialArticleList(0)}");
  // A label of the wrong sort, an id that no label has and an id with quotes in it must all end
  // alike. The whole reply is compared, which proves that no part of the form was sent before the
  // script that closes the window.
  for (const std::string& id : {free, std::string("2020999"), std::string("1' or '1'='1")})
    EXPECT_EQ(wizard("GetSpecialStripArticle", {{"LabelID", id}}).text,
              "<Script>alert('参数传递出错!');top.close();</Script>")
        << id;
  // The label ID comes from the query string only.
  const std::string id = stored("{$GetSpecialStripArticle(0,3)}");
  // The id is valid but arrives as the third argument, the posted fields, with the query left
  // empty. The page must ignore it and open a new label.
  EXPECT_TRUE(wizard("GetSpecialStripArticle", {}, {{"LabelID", id}}).contains("value=\"Add\""));
  // Neither of these rights on its own opens the wizard. The history.back() in the answer comes
  // from refuseBack, set in topic(), and the missing myform shows that the page stopped before
  // drawing the form.
  for (const char* powers : {"QWTL10002", "QWTL10001"}) {
    asEditor(powers);
    auto r = wizard("GetSpecialArticleList");
    EXPECT_TRUE(r.contains("你没有此项操作的权限")) << powers;
    EXPECT_TRUE(r.contains("history.back()")) << r.text;
    EXPECT_FALSE(r.contains("myform"));
  }
}

}  // namespace
