// The label wizards (one engine over the article wizards' table) and the
// wizard menu.
#include "template/wizards/LabelWizard.h"

#include <gtest/gtest.h>

#include "cms/LabelDispatch.h"
#include "host/com/Dispatch.h"
#include "template/wizards/WizardPageTest.h"
#include "template/wizards/WizardSets.h"
#include "template/wizards/article/ArticleWizards.h"

namespace {

using qw::Variant;
using qw::test::Fields;
using qw::tmpl::ArticleWizard;
using qw::tmpl::LabelWizard;

// Stores a label of type 0, the only type the wizards open; tests that need a free label call
// addLabel with type 1 themselves.
struct LabelWizardTest : qw::tmpl::test::WizardPageTest {
  std::string function(const std::string& name, const std::string& content) {
    return addLabel(name, 0, "0", content);
  }
};

// The shared table test: every wizard of every set composes its function's
// parameters, as many as the function-label table's row names, each from a
// field of its form (or its constant).
TEST(LabelWizardTable, EveryWizardComposesItsFunctionsParametersInOrder) {
  // Parameter counts are pinned for the sets named here only. A set whose caption matches no entry
  // is still held to the function table, but a renamed caption skips its counts without failing.
  const std::vector<std::pair<std::string_view, std::vector<size_t>>> counts{
      {"专题标签向导", {18, 13, 15, 17, 11, 14, 13, 10, 10}},
      {"图片和下载标签向导", {20, 16, 22, 14, 16, 10, 14, 20, 15, 19, 12}},
  };
  size_t wizards = 0;
  for (const qw::tmpl::WizardSet& set : qw::tmpl::wizardSets()) {
    for (const qw::tmpl::LabelWizardInfo& w : set.wizards) {
      const qw::cms::LabelFunction* fn = qw::cms::labelFunction(w.function);
      ASSERT_NE(fn, nullptr) << w.function;
      EXPECT_EQ(fn->name, w.function) << "the same letter case";
      EXPECT_EQ(w.params.size(), fn->params.size()) << w.function;
      // Compares addresses, so the lookup must return this very row. Two rows sharing a function
      // name would make one of them fail here.
      EXPECT_EQ(qw::tmpl::wizardFor(w.function), &w);
      // Passing "" for a missing constant turns a position that no cell shows into a bare "=",
      // which the loop below reports. A row with a constant yields "=" plus its text and passes.
      const auto sources = qw::tmpl::WizardForm::sources(w.rows, w.params.size(), w.constant ? w.constant : "");
      for (size_t i = 0; i < sources.size(); ++i)
        EXPECT_NE(sources[i], "=") << w.function << " shows no field for " << fn->params[i];
      ++wizards;
    }
    for (const auto& [caption, sizes] : counts) {
      if (caption != set.caption) continue;
      ASSERT_EQ(set.wizards.size(), sizes.size()) << caption;
      for (size_t i = 0; i < sizes.size(); ++i) EXPECT_EQ(set.wizards[i].params.size(), sizes[i]) << set.wizards[i].function;
    }
  }
  // Together with the lookup check above, equal totals mean that the label functions and the
  // wizards pair off. A new function therefore needs a wizard row, and both numbers change.
  EXPECT_EQ(wizards, 32u);
  EXPECT_EQ(qw::cms::labelFunctions().size(), 32u);
}

TEST(LabelWizardValues, StoredPartsAreReadByTheirKind) {
  using enum qw::tmpl::ParamKind;
  // One parameter of each kind, in the order of the expected values. Only the fourth has a default
  // ("5"), and the first three have a `fresh` value, so the cases can tell a new label from an
  // empty stored one.
  constexpr qw::tmpl::LabelParam params[] = {{Flag, "", "true"}, {YesNo, "", "true"}, {Number, "", "0"}, {Text, "5"},
                                             {Trimmed}};
  const qw::tmpl::LabelWizardInfo info{.function = "F", .params = params};
  // In the second case "2" is true for YesNo, and the stored "0" is kept instead of becoming "5".
  // In the fourth, Flag does not read "1" as true, while YesNo reads "00" as zero. In the fifth,
  // quotes are removed before the empty part takes its default, and the sixth part is dropped. An
  // empty stored text gives "false" for the flags, not their `fresh` "true".
  struct Case {
    const char* stored;  // nullptr: a new label
    std::vector<std::string> values;
  } cases[] = {
      {nullptr, {"true", "true", "0", "5", ""}},
      {"{$F(TRUE,2,7,0, a )}", {"true", "true", "7", "0", "a"}},
      {"{$F(maybe,maybe,x)}", {"false", "false", "0", "5", ""}},
      {"{$F(1,00,,,)}", {"false", "false", "0", "5", ""}},
      {"{$F(\"true\",\"False\",\"3\",\"\",x,extra)}", {"true", "false", "3", "5", "x"}},
      {"{$f(true,true)}", {"false", "true", "0", "5", ""}},  // the name is removed in its own case only
      {"", {"false", "false", "0", "5", ""}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LabelWizard::readValues(info, c.stored != nullptr, c.stored ? c.stored : ""), c.values)
        << (c.stored ? c.stored : "new");
}

// With no LabelID the form opens on the table's defaults. The folder selector stands at "0" and
// not at "-1", so the MoreLinkArea row is expected without a hiding style.
TEST_F(LabelWizardTest, AddModeShowsTheDefaults) {
  const std::string folder = addFolder("列表", 0);
  auto r = wizard("GetArticleList", {{"FolderID", folder}});
  for (const char* part : {
           "name=\"Action\" id=\"Action\" value=\"Add\"", "name=\"LabelID\" id=\"LabelID\" value=\"\"",
           "name=\"LabelFlag\" id=\"LabelFlag\" value=\"\"", "name=\"FileUrl\" id=\"FileUrl\" value=\"GetArticleList.asp\"",
           "<option value=\"0\" selected>- 不指定栏目 -</option>", "value=\"true\" checked>允许包含子栏目",
           "name=\"ShowClassName\" value=\"false\" checked", "name=\"ArticleProperty\" value=\"0\" checked",
           "name=\"ArticleListNumber\" id=\"ArticleListNumber\" type=\"text\" class=\"textbox\" value=\"10\"",
           "name=\"TitleLen\" id=\"TitleLen\" type=\"text\" class=\"textbox\" value=\"30\"",
           "<tr id=\"MoreLinkArea\">", "<option value=\"left\" selected>左对齐</option>",
       })
    EXPECT_TRUE(r.contains(part)) << part;
  // The list has twenty entries, one per parameter of GetArticleList, so their order is part of
  // the contract. An entry such as "NavType?TxtNavi:NaviPic" names the type field, then the text
  // field and the picture field that share one parameter.
  EXPECT_TRUE(r.contains("data-fields=\"ClassList,IncludeSubClass,ShowClassName,OpenType,ArticleProperty,"
                         "ArticleListNumber,RowHeight,TitleLen,ArticleSort,ColNumber,ShowPicFlag,NavType,NavType?TxtNavi:NaviPic,"
                         "MoreLinkType,MoreLinkType?MoreLinkWord:MoreLinkPic,SplitPic,DateRule,DateAlign,TitleCss,DateCss\""))
      << r.text;
  EXPECT_TRUE(r.contains("Selected value='" + folder + "'")) << "the label folder";
  EXPECT_TRUE(r.contains("../View/ViewArticleList.htm")) << "the preview link";
}

TEST_F(LabelWizardTest, EditModeReadsTheStoredLabelBack) {
  // The parts exercise different readings: the quoted "-1" hides the MoreLinkArea row, the empty
  // sixth part takes the default 10, and the seventh part "0" stays 0. The twelfth part is 1, so
  // "dot.gif" belongs in NaviPic and TxtNavi stays empty.
  const std::string id = function(
      "列表", "{$GetArticleList(\"-1\",TRUE,false,_blank,1,,0,,Hits Desc,,false,1,dot.gif,0,更多,,3,Center,t,d)}");
  // The blanks around the key must be trimmed, both to find the label and in the LabelID field
  // checked below.
  auto r = wizard("GetArticleList", {{"LabelID", "  " + id + " "}});
  for (const char* part : {
           "value=\"Edit\"", "name=\"ArticleProperty\" value=\"1\" checked", "<tr id=\"MoreLinkArea\" style=\"display:none\">",
           "id=\"ArticleListNumber\" type=\"text\" class=\"textbox\" value=\"10\"",
           "id=\"RowHeight\" type=\"text\" class=\"textbox\" value=\"0\"", "<option value=\"Hits Desc\" selected>",
           "<option value=\"1\" selected>图片导航</option>", "id=\"NaviPic\" type=\"text\" class=\"textbox\" value=\"dot.gif\"",
           "id=\"TxtNavi\" type=\"text\" class=\"textbox\" value=\"\"", "value=\"true\" checked>允许包含子栏目",
           "name=\"LabelFlag\" id=\"LabelFlag\" value=\"0\"", "value=\"列表\"",
       })
    EXPECT_TRUE(r.contains(part)) << part;
  EXPECT_TRUE(r.contains("name=\"LabelID\" id=\"LabelID\" value=\"" + id + "\""));
  // Option values are compared with their letter case, and a value that is not empty takes no
  // default, so neither "center" nor "left" may be marked.
  EXPECT_FALSE(r.contains("<option value=\"center\" selected>")) << "\"Center\" marks nothing";
  EXPECT_FALSE(r.contains("<option value=\"left\" selected>"));
}

TEST_F(LabelWizardTest, OpensOnlyFunctionLabels) {
  const std::string free = addLabel("自由", 1, "0", "<b>x</b>");
  // A free label and a key expected to have no row must give the same answer, compared as the
  // whole text so that no part of the form may come with it.
  for (const std::string& id : {free, std::string("2020999")}) {
    auto r = wizard("GetLocation", {{"LabelID", id}});
    EXPECT_EQ(r.text, "<Script>alert('参数传递出错!');top.close();</Script>") << id;
  }
  // This editor holds a different right from the one the wizards test, so the refusal must appear
  // and the form must not.
  asEditor("QWTL10002");
  EXPECT_TRUE(wizard("GetLocation").contains("你没有此项操作的权限"));
  EXPECT_FALSE(wizard("GetLocation").contains("myform"));
}

// Each case pairs a stored label, or a new one for nullptr, with the script expected after the
// page and one piece of the form. In the third, the tenth part is "1);alert(1)//", which is no
// whole number: the call loses its argument and the radio falls back to "0". In the fourth, the
// empty first part checks AnnounceType 0, while the second part reaches ChangeOpenType.
TEST_F(LabelWizardTest, ClosingScriptsTakeOnlyWholeNumbers) {
  struct Case {
    const char* page;
    const char* content;
    const char* closing;
    const char* checked;
  } cases[] = {
      {"GetMarqueeArticle", nullptr, "SetDisabled(0);", "value=\"0\" checked onClick=\"SetDisabled(0);\">默认方式"},
      {"GetMarqueeArticle", "{$GetMarqueeArticle(0,true,1,2,3,up,_self,ID Desc,4,1,5,0,red,a,b)}", "SetDisabled(1);",
       "value=\"1\" checked onClick=\"SetDisabled(1);\">纵向间隔滚动"},
      {"GetMarqueeArticle", "{$GetMarqueeArticle(0,true,1,2,3,up,_self,ID Desc,4,1);alert(1)//,5,0,red,a,b)}",
       "SetDisabled();", "value=\"0\" checked onClick=\"SetDisabled(0);\">默认方式"},
      {"GetAnnounceList", "{$GetAnnounceList(,1,2)}", "ChangeArea();ChangeOpenType(1);",
       "name=\"AnnounceType\" value=\"0\" checked"},
      {"GetLinkList", nullptr, "SetLogoDisabled(1);SetDisabled(2);", "name=\"LinkType\" value=\"1\" checked"},
      {"GetPicArticleList", "{$GetPicArticleList(0,true,,,,true,x,4)}", "SelectPicStyle(4);", "value=\"130\""},
  };
  for (const Case& c : cases) {
    Fields q;
    // The case index keeps the label names apart, since GetMarqueeArticle is used more than once.
    // Without a content `q` stays empty and the wizard opens a new label.
    if (c.content) q = {{"LabelID", function(std::string(c.page) + std::to_string(&c - cases), c.content)}};
    auto r = wizard(c.page, q);
    EXPECT_TRUE(r.contains(std::string("<script language=\"JavaScript\">") + c.closing + "</script>")) << c.page << r.text;
    EXPECT_TRUE(r.contains(c.checked)) << c.page << c.checked;
  }
  // A stored ArticleProperty that is no number checks none of the three.
  auto pic = wizard("GetPicArticleList", {{"LabelID", function("图", "{$GetPicArticleList(0,true,,,,true,x,4)}")}});
  EXPECT_FALSE(pic.contains("name=\"ArticleProperty\" value=\"0\" checked"));
}

TEST_F(LabelWizardTest, NavigationListsTheOpenChannelsByNumber) {
  // The second part is 5, yet the radio with value 1 must be checked. The third part " 1 " selects
  // the picture form despite its blanks, so the default filled in for the empty fourth part shows
  // up in NaviPic.
  const std::string id = function("导航", "{$GetArticleNavigation(2,5, 1 ,,line.gif,5,_self,nav)}");
  auto r = wizard("GetArticleNavigation", {{"LabelID", id}});
  EXPECT_TRUE(r.contains("<option value=\"2\" selected>图片中心</option>")) << r.text;
  // The channels come in ChannelID order, so number 1 stands before the selected number 2.
  EXPECT_LT(r.text.find("value=\"1\">文章中心"), r.text.find("value=\"2\" selected"));
  EXPECT_TRUE(r.contains("name=\"TypeFlag\" value=\"1\" checked")) << "any number but 0";
  EXPECT_TRUE(r.contains("id=\"NaviPic\" type=\"text\" class=\"textbox\" value=\" | \"")) << "the default, as a picture";
  EXPECT_TRUE(r.contains("name=\"LabelFlag\" id=\"LabelFlag\" value=\"2\""));
  EXPECT_TRUE(r.contains("data-fields=\"ChannelID=0,TypeFlag,")) << r.text;

  // Creates the wizard by its program identifier and calls the method through dispatch, without
  // rendering the page first.
  auto page = f.page({.path = "/admin/Template/Label/GetArticleNavigation.asp"});
  page.session("Name", Variant("admin")).session("SuperTF", Variant("1"));
  Variant wizard(page.create("QW_Template.GetArticleNavigation"));
  EXPECT_TRUE(qw::call(wizard, "ReturnChannel", Variant(3)).text().find("value=\"3\" selected") != std::string::npos);
  // Closes every channel, after which the selector is an empty string. It comes last because the
  // checks above need open channels.
  f.exec("UPDATE QW_Channel SET ChannelStatus = 0");
  EXPECT_EQ(qw::call(wizard, "ReturnChannel", Variant(1)).text(), "");
}

TEST_F(LabelWizardTest, MenuOpensTheWizardOfAStoredFunctionLabel) {
  const std::string id = function("位置", "{$GetLocation(true,当前位置：,0,,_blank,)}");
  auto r = wizard("LabelWizardMenu", {{"LabelID", id}});
  EXPECT_EQ(r.header("Location").value_or(""), "GetLocation.asp?LabelID=" + id);
  // The first label calls a function that has a wizard but is of the free type; the second is a
  // function label whose function has none. Both must end in the error answer.
  for (const std::string& bad : {addLabel("自由", 1, "0", "{$GetLocation(1)}"), function("怪", "{$Unknown(1)}")})
    EXPECT_TRUE(wizard("LabelWizardMenu", {{"LabelID", bad}}).contains("参数传递出错!"));
  auto menu = wizard("LabelWizardMenu", {{"FolderID", "a&b"}});
  size_t links = 0;
  // Counts the links by the encoded folder key, so a raw "&" in an address would lower the count.
  // Stepping `at` by one moves past the last hit.
  for (size_t at = 0; (at = menu.text.find(".asp?FolderID=a%26b", at)) != std::string::npos; ++at) ++links;
  size_t wizards = 0;
  for (const qw::tmpl::WizardSet& set : qw::tmpl::wizardSets()) wizards += set.wizards.size();
  EXPECT_EQ(links, wizards);
}

}  // namespace
