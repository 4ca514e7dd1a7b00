// TemplatePageTest: the fixture of the template pages' tests: a fresh site
// (with the templates a new installation comes with), the module's classes
// linked in, a super administrator logged in, and helpers to put template
// files into the site folder and read them back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/text/CodePage.h"
#include "template/Pages.h"
#include "tests/support/ConsoleLogin.h"
#include "tests/support/SiteFixture.h"

namespace qw::tmpl::test {

using qw::test::Fields;
using qw::test::PageRequest;
using qw::test::PageResult;

class TemplatePageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qw::test::SiteFixture::useLinked(kPageTable); }

  void SetUp() override { asSuper(); }

  void asSuper() { qw::test::logInSuper(f.session()); }
  // An administrator who is not the super administrator, holding `powers`.
  void asEditor(const std::string& powers) { qw::test::logInEditor(f.session(), powers); }

  PageResult get(const std::string& page, Fields query = {}) {
    return f.harness().run("QW_Template." + page,
                           PageRequest{.path = "/admin/Template/" + page + ".asp", .query = std::move(query)});
  }
  PageResult post(const std::string& page, Fields form, Fields query = {}) {
    return f.harness().run("QW_Template." + page, PageRequest{.method = "POST",
                                                              .path = "/admin/Template/" + page + ".asp",
                                                              .query = std::move(query),
                                                              .form = std::move(form)});
  }

  std::filesystem::path disk(const std::string& sitePath) { return f.siteRoot() / sitePath.substr(1); }
  // Writes a template file (UTF-8 text, stored in code page 936).
  void putFile(const std::string& sitePath, const std::string& text) {
    std::filesystem::create_directories(disk(sitePath).parent_path());
    std::ofstream(disk(sitePath), std::ios::binary) << qw::text::toCp936(text);
  }
  std::string readFile(const std::string& sitePath) {
    std::ifstream in(disk(sitePath), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return qw::text::fromCp936(s.str());
  }

  long count(const std::string& where = "1 = 1", const std::vector<Variant>& params = {}) {
    return f.scalar("SELECT COUNT(*) FROM QW_Template WHERE " + where, params).lng();
  }
  long idOf(const std::string& fileName) {
    return f.scalar("SELECT TemplateID FROM QW_Template WHERE TemplateFileName = ?", {Variant(fileName)}).lng();
  }
  long insert(const std::string& name, int type, int channel, int isDefault, const std::string& file = "") {
    f.exec("INSERT INTO QW_Template (TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName) "
           "VALUES (?, ?, ?, ?, ?)",
           {Variant(name), Variant(type), Variant(channel), Variant(isDefault), Variant(file)});
    return f.scalar("SELECT MAX(TemplateID) FROM QW_Template").lng();
  }

  qw::test::SiteFixture f;
};

}  // namespace qw::tmpl::test
