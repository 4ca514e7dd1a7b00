/*
 * Runs the free snippet editor page through the page table by its class name and checks the HTML
 * it returns. The tests cover a new snippet, a stored one, and the two ways openRecord turns a
 * request away: a row of another type and a missing right. The stored case shows how the record's
 * texts are treated on their way to the form: the definition loses its token, the name its call
 * marks, and the description stays as it is.
 */
#include "template/snippets/AddExtJS.h"

#include "template/snippets/SnippetPageTest.h"

namespace qw::tmpl {
namespace {

// Adds nothing to the shared fixture; it gives these tests their own group name.
class AddExtJSTest : public testing::SnippetPageTest {};

// Without a JSID openRecord returns before any query with `stored` false, which is why the
// definition is empty and Action is "Add".
TEST_F(AddExtJSTest, NewSnippetFramesTheEditorOverAnEmptyDefinition) {
  auto r = run("QW_Template.AddExtJS", {}, {{"FolderID", " 0 "}});
  for (const char* part : {"<form accept-charset=\"GB18030\" name=\"JSForm\"", "name=\"JSConfig\" value=\"\"", "name=\"JSType\" value=\"1\"",
                           "name=\"Action\" value=\"Add\"", "name=\"FileUrl\" value=\"AddExtJS.asp\"",
                           "src=\"../../Editor.asp?ID=JSConfig&amp;style=2\"", "function CheckForm()",
                           "其他模式下无法保存，请切换到设计模式", "请输入JS内容!", "'GetExtJS,' + form.JSConfig.value",
                           "<title>新建JS</title>", "JS基本信息"})
    EXPECT_TRUE(r.contains(part)) << part << "\n" << r.text;
}

// The definition is stored with a blank at each end and with the token's text twice. The page must
// drop the first token and the outer blanks but keep the second "GetExtJS," inside the <b>
// element, then encode quotes and angle brackets for the attribute.
TEST_F(AddExtJSTest, StoredHtmlLosesOnlyItsLeadingTokenAndIsEncoded) {
  addSnippet("2024000000000001", 1, " GetExtJS,<b class=\"x\">GetExtJS, 公告</b> ", "公}告");
  auto r = run("QW_Template.AddExtJS", {{"JSID", "2024000000000001"}});
  EXPECT_TRUE(r.contains("name=\"JSConfig\" value=\"&lt;b class=&quot;x&quot;&gt;GetExtJS, 公告&lt;/b&gt;\""))
      << r.text;
  // The row holds "公}告"; the "}" is taken out wherever it stands in the name, not just at its end.
  EXPECT_TRUE(r.contains("value=\"公告\"")) << "the name without its call marks";
  EXPECT_TRUE(r.contains("name=\"Action\" value=\"Edit\""));
  // The blanks around the text survive because AddExtJS calls openRecord with trimStored false.
  EXPECT_TRUE(r.contains("> 说明 </textarea>")) << "the description as stored";
}

// The first row has JSType 0 while this editor opens type 1, so it is answered with the
// bad-parameter alert although the key exists. The second half logs in with QWTL10003 alone; the
// editor asks for QWTL10004 and must refuse before it writes a form.
TEST_F(AddExtJSTest, RefusesWithoutTheFreeSnippetRightOrForAnotherTypesRow) {
  addSnippet("2024000000000002", 0, "GetStripArticle" + std::string(11, ','));
  EXPECT_TRUE(run("QW_Template.AddExtJS", {{"JSID", "2024000000000002"}}).contains(testing::kBadKey));
  loginEditor("QWTL10003");
  auto r = run("QW_Template.AddExtJS");
  EXPECT_TRUE(r.contains(testing::kRefused));
  EXPECT_FALSE(r.contains("JSForm"));
}

}  // namespace
}  // namespace qw::tmpl
