/*
 * Checks the wizard table against the snippet kinds, and the pages written from it against
 * expected pieces of HTML. The table test needs no site; the others run pages on the fixture's
 * site, either as a new snippet or on a row stored beforehand. They cover defaults, folder choice,
 * stored and malformed definitions, rights and escaping. Since expectations are exact substrings,
 * a change in attribute order or spacing of the form breaks them as surely as a wrong value.
 */
#include "template/snippets/SnippetWizard.h"

#include <set>
#include <string>
#include <vector>

#include "cms/SnippetKinds.h"
#include "template/snippets/SnippetPageTest.h"

using qw::Variant;
using qw::tmpl::testing::kBadKey;
using qw::tmpl::testing::kRefused;

namespace qw::tmpl {
namespace {

using Strings = std::vector<std::string>;

// Adds page helpers to the site fixture. The expect helpers take a label that appears in the
// failure message, because many cases run through the same loop.
class SnippetWizardTest : public testing::SnippetPageTest {
 protected:
  // The page of a new snippet.
  std::string open(const char* progId) { return run(progId).text; }
  // The page of the stored snippet `config`.
  std::string edit(const char* progId, const std::string& config, int type = 0) {
    // The table is emptied so that one fixed JSID can be stored again for each case of a test.
    f.exec("DELETE FROM QW_JSFile");
    addSnippet("2024000000000001", type, config);
    // The blanks around the JSID are deliberate: render trims the parameter, and without that the
    // row would not be found.
    return run(progId, {{"JSID", " 2024000000000001 "}}).text;
  }
  // A missing part prints the whole page, and the remaining parts are still checked.
  static void expectAll(const std::string& page, const Strings& parts, const std::string& what) {
    for (const auto& p : parts) EXPECT_NE(page.find(p), std::string::npos) << what << ": " << p << "\n" << page;
  }
  static void expectNone(const std::string& page, const Strings& parts, const std::string& what) {
    for (const auto& p : parts) EXPECT_EQ(page.find(p), std::string::npos) << what << ": " << p;
  }
};

// The table is the one source of each wizard's definition: its count is the
// kind's count the saver checks, and every value has exactly one field.
TEST(SnippetWizardTable, EveryWizardCoversItsKindsValuesOnce) {
  // A value added to a wizard without changing its kind's count, or the reverse, fails here
  // instead of when a snippet is saved.
  for (Wizard w : kWizards) {
    const WizardInfo& s = wizardInfo(w);
    SCOPED_TRACE(s.className);
    const cms::SnippetKind* kind = cms::snippetKind(s.kind);
    ASSERT_NE(kind, nullptr);
    // valueCount leaves out the kind name, so GetWordJS followed by 18 values counts as 18.
    EXPECT_EQ(static_cast<int>(s.values.size()), kind->valueCount);
    EXPECT_EQ(kind->jsType, s.jsType);
    EXPECT_EQ(std::string(kind->editor), std::string(s.className) + ".asp");
    Strings sources = SnippetWizard::valueSources(s);
    // An empty source means that no cell in the rows carries the value, so the client script could
    // not compose that position.
    for (size_t i = 0; i < sources.size(); ++i) EXPECT_FALSE(sources[i].empty()) << "value " << i + 1;
    for (const WizardRow& row : s.rows)
      for (const WizardCell* c : {&row.left, &row.right}) {
        // A Blocks cell offers a text and a picture field, and its source names the type field
        // that decides between them. That name must be the field of the value in position other:
        // in the word list, cell 9 points to 8, so sources[7] must be NavType.
        if (c->widget == Widget::Blocks) {
          EXPECT_EQ(sources[c->other - 1], c->blocks->typeField) << "the type value of " << c->value;
        }
      }
    // The closing value is written into a script call, and these two kinds are the ones whose
    // readings limit it to digits or a listed letter.
    if (s.closing != Closing::None) {
      ValueKind k = s.values[s.closingValue - 1].kind;
      EXPECT_TRUE(k == ValueKind::Number || k == ValueKind::Style);
    }
  }
}

// The expected numbers are the defaults in the wizard table, so changing one there means changing
// it here. The cases also pin how text is written inside scripts and attributes: the ampersand in
// the picture chooser's address as \x26, the quotes in an onBlur call as &#39;.
TEST_F(SnippetWizardTest, NewSnippetsShowTheDefaultsOfTheirTable) {
  struct Case {
    const char* progId;
    Strings present;
  } cases[] = {
      {"QW_Template.AddClassJS",
       {"name=\"ArticleListNumber\" id=\"ArticleListNumber\" type=\"text\" class=\"textbox\" value=\"10\"",
        "name=\"RowHeight\" id=\"RowHeight\" type=\"text\" class=\"textbox\" value=\"20\"",
        "name=\"TitleLen\" id=\"TitleLen\" type=\"text\" class=\"textbox\" value=\"30\"",
        "<option value=\"0\" selected>- 不指定栏目 -</option>", "value=\"true\" checked>允许包含子栏目",
        "name=\"ShowClassName\" value=\"false\" checked>否", "name=\"ArticleProperty\" value=\"0\" checked",
        "<option value=\"0\" selected>文字导航</option>", "<span id=\"NavPic\" style=\"display:none\">",
        "<option value=\"left\" selected>左对齐</option>", "legend>栏目JS属性设置<",
        "data-kind=\"GetArticleList\"", "value=\"AddClassJS.asp\"", "name=\"Action\" value=\"Add\""}},
      {"QW_Template.AddMarqueeArticleJS",
       {"value=\"150\"", "name=\"MarqueeStyle\" value=\"0\" checked onClick=\"SetDisabled(0);\"",
        "SetDisabled(0);</script>", "../../Editor/SelectColor.asp"}},
      {"QW_Template.AddPicArticleJS",
       {"value=\"130\"", "value=\"90\"", "name=\"ShowTitle\" value=\"true\" checked", "<tr id=\"ContentLenArea\">",
        "id=\"ViewStylePicArea\"", "SelectPicStyle(1);</script>"}},
      {"QW_Template.AddStripArticleJS",
       {"name=\"StripArticleNumber\" id=\"StripArticleNumber\" type=\"text\" class=\"textbox\" value=\"1\"",
        "今日头条文章JS属性设置", "CurrPath=%2FUpFiles\\x26ShowVirtualPath=true"}},
      {"QW_Template.AddWordJS",
       {"<option value=\"A\" selected>样式A</option>", "name=\"ArticleListNumber\" id=\"ArticleListNumber\" type=\"text\" class=\"textbox\" value=\"5\"",
        "name=\"ContentLen\" id=\"ContentLen\" type=\"text\" class=\"textbox\" value=\"50\"",
        "onBlur=\"CheckBadChar(this,&#39;链接字样&#39;);\"", "SelectPicStyle('A');</script>", "name=\"JSType\" value=\"1\"",
        "data-kind=\"GetWordJS\""}},
  };
  for (const auto& c : cases) {
    std::string page = open(c.progId);
    expectAll(page, c.present, c.progId);
    // An empty JSID field is what marks the form as that of a new snippet, next to the action Add.
    expectAll(page, {"action=\"AddJSSave.asp\"", "name=\"JSID\" value=\"\""}, c.progId);
  }
}

TEST_F(SnippetWizardTest, NewSnippetsTakeTheBrowsersFolderStoredOnesKeepTheirOwn) {
  // Type 3 is the folder type of free snippets: the information block takes folders of type jsType
  // + 2, and the word list has jsType 1.
  for (auto [id, type] : {std::pair{"2024000000000008", 3}, {"2024000000000009", 3}})
    f.exec("INSERT INTO QW_LabelFolder (ID, FolderName, ParentID, FolderType, TS) VALUES (?, ?, '0', ?, ?)",
           {Variant(id), Variant(std::string("目录") + id), Variant(type), Variant(std::string(id) + ",")});
  EXPECT_TRUE(run("QW_Template.AddWordJS", {{"FolderID", "2024000000000009"}}).contains("Selected value='2024000000000009'"));
  addSnippet("2024000000000001", 1, "GetWordJS", "推荐", "a.js", "2024000000000008");
  // Both parameters are sent, and the folder stored with the row must win over the requested one.
  std::string stored = run("QW_Template.AddWordJS", {{"JSID", "2024000000000001"}, {"FolderID", "2024000000000009"}}).text;
  EXPECT_NE(stored.find("Selected value='2024000000000008'"), std::string::npos);
  EXPECT_EQ(stored.find("Selected value='2024000000000009'"), std::string::npos);
}

TEST_F(SnippetWizardTest, StoredDefinitionsComeBackInTheirFields) {
  // Word list: picture navigation, text link, date rule and alignment, quotes dropped.
  std::string word = edit("QW_Template.AddWordJS",
                          "GetWordJS,C,2,_blank,8,22,24,60,1,/UpFiles/dot.gif,0,\"详细\",,5,right,t,d,c,b", 1);
  // Value 8 is 1, so value 9, the dot.gif path, belongs in the picture field, while the text field
  // stays empty and its span is hidden. Value 10 is 0, so value 11 goes to the text link field.
  expectAll(word,
            {"name=\"Action\" value=\"Edit\"", "value=\"推荐\"", "disabled=true", "<option value=\"C\" selected>",
             "<option value=\"1\" selected>图片导航</option>", "<span id=\"NavWord\" style=\"display:none\">",
             "name=\"NaviPic\" id=\"NaviPic\" type=\"text\" class=\"textbox\" value=\"/UpFiles/dot.gif\"",
             "name=\"TxtNavi\" id=\"TxtNavi\" type=\"text\" class=\"textbox\" value=\"\"",
             "name=\"MoreLinkWord\" id=\"MoreLinkWord\" type=\"text\" class=\"textbox\" value=\"详细\"",
             "<option value=\"5\" Selected>", "<option value=\"right\" selected>", "SelectPicStyle('C');"},
            "word");
  // Column list: a stored sort, property and flags; a marquee whose type is neither 0 nor 1 shows the picture.
  std::string list = edit("QW_Template.AddClassJS",
                          "GetArticleList,0,false,true,,2,,,,Hits Desc,,true,,x,7,,,,center,,");
  // Value 12 is empty and value 14 is 7. Neither equals the first option's value, 0, so both
  // selects fall to the picture choice and value 13, x, lands in NaviPic. The empty value 6 comes
  // back as its default 10.
  expectAll(list,
            {"value=\"true\">允许包含子栏目", "name=\"ShowClassName\" value=\"true\" checked",
             "name=\"ArticleProperty\" value=\"2\" checked", "<option value=\"Hits Desc\" selected>",
             "value=\"10\"", "<option value=\"1\" selected>图片导航</option>",
             "name=\"NaviPic\" id=\"NaviPic\" type=\"text\" class=\"textbox\" value=\"x\"",
             "<option value=\"1\" selected>图片链接</option>"},
            "list");
  // The stored false must override the default, which would have checked the box.
  expectNone(list, {"value=\"true\" checked>允许包含子栏目"}, "list");
}

// A malformed stored definition opens with readable values, so it can be
// repaired, and only validated values reach the closing calls.
TEST_F(SnippetWizardTest, MalformedDefinitionsOpenWithDefaults) {
  // Each case stores config as it stands, then lists what the page must and must not contain. In
  // the marquee cases the eight commas after true lead to value 10: "1" reaches SetDisabled, while
  // "1);alert(1);//" is no whole number and falls back to 0. The picture case with 4 shows that a
  // Number is tested for its form and not against the options, so 4 reaches the call though no
  // option is selected.
  struct Case {
    const char* progId;
    int type;
    std::string config;
    Strings present, absent;
  } cases[] = {
      {"QW_Template.AddClassJS", 0, "GetArticleList,1,2",
       {"name=\"ArticleListNumber\" id=\"ArticleListNumber\" type=\"text\" class=\"textbox\" value=\"10\"",
        "value=\"true\">允许包含子栏目", "name=\"ArticleProperty\" value=\"0\" checked",
        "name=\"ShowPicFlag\" value=\"false\" checked"},
       {"value=\"true\" checked>允许包含子栏目"}},
      {"QW_Template.AddStripArticleJS", 0, "GetStripArticle,0,maybe,abc", {"value=\"true\">允许包含子栏目", "value=\"1\""},
       {"value=\"true\" checked>", "value=\"abc\""}},
      {"QW_Template.AddMarqueeArticleJS", 0, "GetMarqueeArticle,0,true,,,,,,,,1);alert(1);//",
       {"SetDisabled(0);</script>", "name=\"MarqueeStyle\" value=\"0\" checked"}, {"alert(1)"}},
      {"QW_Template.AddMarqueeArticleJS", 0, "GetMarqueeArticle,0,true,,,,,,,,1", {"SetDisabled(1);</script>"}, {}},
      {"QW_Template.AddPicArticleJS", 0, "GetPicArticleList,0,true,,,,,,4", {"SelectPicStyle(4);</script>"},
       {"<option value=\"1\" selected>"}},
      {"QW_Template.AddPicArticleJS", 0, "GetPicArticleList,0,true,,,,,,2);alert(1", {"SelectPicStyle(1);</script>"},
       {"alert(1"}},
      // 17 fields: the 18th reads empty.
      {"QW_Template.AddWordJS", 1, "GetWordJS,B,1,,5,20,20,50,0,,0,,,,left,t,d,c",
       {"SelectPicStyle('B');", "name=\"ContentCss\" id=\"ContentCss\" type=\"text\" class=\"textbox\" value=\"c\"",
        "name=\"BGCss\" id=\"BGCss\" type=\"text\" class=\"textbox\" value=\"\""},
       {}},
      {"QW_Template.AddWordJS", 1, "GetWordJS,Z');alert(1);//", {"SelectPicStyle('A');"}, {"alert(1)"}},
      {"QW_Template.AddWordJS", 1, "", {"SelectPicStyle('A');"}, {}},
  };
  for (const auto& c : cases) {
    // An empty config still belongs to a stored row, so its values get the readings for missing
    // tokens and not the defaults of a new snippet.
    std::string page = edit(c.progId, c.config, c.type);
    expectAll(page, c.present, c.config);
    expectNone(page, c.absent, c.config);
  }
}

TEST_F(SnippetWizardTest, EachWizardOpensOnlyWhatItsRightAndTypeAllow) {
  // Eighteen commas make the kind name plus 18 empty values, and eleven do the same for the
  // headline kind, so both definitions have the right length.
  addSnippet("2024000000000001", 1, "GetWordJS" + std::string(18, ','));
  addSnippet("2024000000000002", 0, "GetStripArticle" + std::string(11, ','), "头条", "b.js");
  // The full administrator passes the test of rights, so the answer here comes from the snippet
  // type alone.
  EXPECT_TRUE(run("QW_Template.AddClassJS", {{"JSID", "2024000000000001"}}).contains(kBadKey))
      << "a free snippet in a system wizard";
  EXPECT_TRUE(run("QW_Template.AddWordJS", {{"JSID", "2024000000000099"}}).contains(kBadKey));

  // This editor holds the right for free snippets but not QWTL10003, which the headline wizard
  // asks for.
  loginEditor("QWTL10004");
  auto refused = run("QW_Template.AddStripArticleJS", {{"JSID", "2024000000000002"}});
  EXPECT_TRUE(refused.contains(kRefused));
  // The refusal must not give away the name of the stored snippet.
  EXPECT_FALSE(refused.contains("头条"));
  EXPECT_TRUE(run("QW_Template.AddWordJS", {{"JSID", "2024000000000001"}}).contains("name=\"Action\" value=\"Edit\""));
  // An empty Name in the session stands for a visitor who is not logged in.
  f.session().set("Name", Variant(""));
  EXPECT_TRUE(run("QW_Template.AddWordJS").contains(kRefused)) << "nobody logged in";
}

TEST_F(SnippetWizardTest, StoredValuesAreEscapedWhereTheyStand) {
  // The markup sits in value 4, the link target, and in value 9, the navigation text, which value
  // 8 as 0 sends to the text field. Both are free text that readValues passes on unchanged, so the
  // escaping has to happen where the form is written.
  std::string page = edit("QW_Template.AddStripArticleJS",
                          "GetStripArticle,0,true,1,\"><script>x</script>,1,20,30,0,<b onmouseover=y>,,");
  expectNone(page, {"<script>x", "<b onmouseover"}, "escaped");
  // The quote before the first bracket is missing from the expected text because quotes are
  // dropped from a stored definition.
  expectAll(page, {"value=\"&gt;&lt;script&gt;x&lt;/script&gt;\"", "value=\"&lt;b onmouseover=y&gt;\""}, "escaped");
}

}  // namespace
}  // namespace qw::tmpl
