/*
 * Checks the server's share of the editor: the login test, the sandboxed frame and the script
 * variables filled from the request and the configuration. The browser script's behaviour is not
 * exercised.
 */
#include "website/editor/Editor.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/SiteFixture.h"

namespace {

using qw::Variant;

TEST(Editor, KeepsItsContractWithTheFormThatFramesIt) {
  qw::test::SiteFixture f;
  // Each call runs a new Editor object against the same fixture, so session and configuration
  // changes carry over to later calls.
  auto open = [&](qw::test::Fields query) {
    return f.harness().run(std::make_shared<qw::site::Editor>(), {.path = "/admin/Editor.asp", .query = query});
  };
  // Opened before a name is put in the session, so the refusal is expected.
  EXPECT_TRUE(open({{"ID", "Content"}}).contains("你没有此项操作的权限"));
  f.session().set("Name", Variant("admin"));
  auto r = open({{"ID", "Content"}, {"style", "3"}});
  EXPECT_TRUE(r.contains("<iframe name=\"QW_EditArea\" id=\"QW_EditArea\" sandbox=\"allow-same-origin\""));
  EXPECT_TRUE(r.contains("var CurrMode='EDIT';"));
  EXPECT_TRUE(r.contains("var EditorFieldName='Content';"));
  // A template's view expands the site address; other styles' views expand nothing.
  EXPECT_TRUE(r.contains("var EditorSiteLabels=[['{$GetSiteUrl}','/']];")) << r.text;
  EXPECT_TRUE(open({{"ID", "Content"}, {"style", "1"}}).contains("var EditorSiteLabels=[];"));
  // The folder is changed between two requests, and the next page must already show the new one.
  f.exec("UPDATE QW_Config SET InstallDir = '/sub/'");
  EXPECT_TRUE(open({{"ID", "Content"}, {"style", "3"}}).contains("var EditorSiteLabels=[['{$GetSiteUrl}','/sub/']];"));
  // The field name reaches the script escaped.
  EXPECT_TRUE(open({{"ID", "x';alert(1);//</script>"}})
                  .contains("var EditorFieldName='x\\';alert(1);//\\x3C/script\\x3E';"));
}

}  // namespace
