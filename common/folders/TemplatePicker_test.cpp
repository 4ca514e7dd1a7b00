/*
 * Runs the template picker's two pages against real folders and files under the site root and
 * checks the markup they return. SetUp points the settings at "/tpl", fills that folder and puts
 * look-alike files outside it, then sets the session's "Name", which the pages need before they
 * list anything. The tests then request FolderList through list(), or SelectTemplate directly, and
 * read the folder a page settled on from its CurrPath script variable or its selected option.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/Pages.h"
#include "common/folders/FolderList.h"
#include "common/folders/SelectTemplate.h"
#include "cms/TemplatePickerPath.h"
#include "tests/support/SiteFixture.h"

using qw::Variant;
using qw::common::FolderList;
using qw::common::SelectTemplate;
using qw::cms::TemplatePickerPath;
using qw::test::PageRequest;
using qw::test::SiteFixture;

namespace {

class TemplatePickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SiteFixture::useLinked(qw::common::kPageTable);
    f.exec("UPDATE QW_Config SET InstallDir = '/', TemplateDir = 'tpl/'");
    auto tpl = f.siteRoot() / "tpl";
    std::filesystem::create_directories(tpl / "sub");
    std::filesystem::create_directories(f.siteRoot() / "secret");
    // One name for each case of the file filter: a mixed-case extension, a second template
    // extension, an image, a name without a dot, and one whose "&" must come out encoded.
    for (const char* name : {"Index.HTML", "list.shtml", "logo.gif", "README", "a&b.htm"})
      std::ofstream(tpl / name) << "x";
    // The .htm extension passes the file filter, so this name would show up if a page ever listed
    // the folder; the tests rely on its absence.
    std::ofstream(f.siteRoot() / "secret" / "keys.htm") << "x";
    // Another folder than "tpl" on this file system, though it differs only in case.
    std::filesystem::create_directories(f.siteRoot() / "TPL" / "inner");
    std::ofstream(f.siteRoot() / "TPL" / "keys.htm") << "x";
    f.session().set("Name", Variant("admin"));
  }

  qw::test::PageResult list(const std::string& currPath) {
    return f.harness().run(std::make_shared<FolderList>(),
                           {.path = "/admin/Dialog/FolderList.asp", .query = {{"CurrPath", currPath}}});
  }

  SiteFixture f;
};

TEST_F(TemplatePickerTest, TemplateFolderFromSettings) {
  EXPECT_EQ(TemplatePickerPath::templateFolder("/", "tpl/"), "/tpl");
  EXPECT_EQ(TemplatePickerPath::templateFolder("/cms/", "/Templates/"), "/cms/Templates");
  EXPECT_EQ(FolderList::extensionOf("Index.HTML"), "html");
  // Without a dot the whole name comes back in lower case, which matches no template extension, so
  // README stays out of the listing.
  EXPECT_EQ(FolderList::extensionOf("README"), "readme");
}

TEST_F(TemplatePickerTest, ListsSubfoldersAndTemplateFilesOnly) {
  auto r = list("/tpl");
  ASSERT_EQ(r.status, 200) << r.text;
  EXPECT_TRUE(r.contains("Path=\"sub\""));
  EXPECT_TRUE(r.contains("File=\"Index.HTML\""));
  EXPECT_TRUE(r.contains("File=\"list.shtml\""));
  EXPECT_TRUE(r.contains("File=\"a&amp;b.htm\""));
  EXPECT_FALSE(r.contains("logo.gif"));
  EXPECT_FALSE(r.contains("README"));
  EXPECT_TRUE(r.contains("var CurrPath='/tpl';"));
}

TEST_F(TemplatePickerTest, PathsOutsideTheTemplateFolderListTheTemplateFolder) {
  // "/tplx" begins with the same text as "/tpl", so a bare prefix comparison would let it through;
  // "tpl/sub" lacks the leading "/".
  for (std::string path : {"", "/", "/secret", "/tpl/../secret", "/tpl/sub/../../secret", "tpl/sub", "/tplx",
                           "/../../etc", "/TPL", "/TPL/inner", "/Tpl/../TPL"}) {
    auto r = list(path);
    EXPECT_TRUE(r.contains("var CurrPath='/tpl';")) << path << "\n" << r.text;
    EXPECT_FALSE(r.contains("keys.htm")) << path;
  }
  // The counterpart: a real subfolder is kept, and only its final "/" is dropped.
  EXPECT_TRUE(list("/tpl/sub/").contains("var CurrPath='/tpl/sub';"));
  auto dialog = f.harness().run(std::make_shared<SelectTemplate>(),
                                {.path = "/admin/Dialog/SelectTemplate.asp", .query = {{"CurrPath", "/secret"}}});
  EXPECT_TRUE(dialog.contains("<option value=\"/tpl\" selected>/tpl</option>")) << dialog.text;
  EXPECT_TRUE(dialog.contains("src=\"FolderList.asp?CurrPath=%2Ftpl\""));
}

TEST_F(TemplatePickerTest, NoLoginIsRefused) {
  // The new session drops the "Name" stored by SetUp.
  f.harness().newSession();
  auto r = list("/tpl");
  EXPECT_TRUE(r.contains("你没有此项操作的权限"));
  EXPECT_FALSE(r.contains("Index.HTML"));
  auto dialog = f.harness().run(std::make_shared<SelectTemplate>(), {.path = "/admin/Dialog/SelectTemplate.asp"});
  EXPECT_TRUE(dialog.contains("你没有此项操作的权限"));
  EXPECT_FALSE(dialog.contains("FolderList.asp"));
}

}  // namespace
