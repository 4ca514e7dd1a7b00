#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/db/Recordset.h"
#include "host/text/CodePage.h"
#include "template/templates/TemplatePageTest.h"

namespace qw::tmpl::test {

namespace {

// A new installation can publish at once: every type 0 to 8 has one
// default, keyed from 100 (0, 4, 5, 7 and 8 mean "the default of that type"
// to the generator), whose file is in the site the installation copies and
// whose stand-by copy is that file's text.
TEST_F(TemplatePageTest, NewInstallationsHaveADefaultTemplateOfEveryType) {
  for (int type = 0; type <= 8; ++type) {
    SCOPED_TRACE(type);
    auto rs = f.query("SELECT * FROM QW_Template WHERE TemplateType = ? AND IsDefault = 1", {Variant(type)});
    ASSERT_FALSE(rs->eof());
    EXPECT_GE(rs->field("TemplateID").lng(), 100);
    EXPECT_EQ(rs->field("ChannelID").lng(), type >= 1 && type <= 3 ? 1 : 0);
    const std::string file = rs->field("TemplateFileName").text();
    std::ifstream in(qw::test::sourceDir() / "site" / file.substr(1), std::ios::binary);
    ASSERT_TRUE(in) << file;
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(qw::text::fromCp936(bytes.str()), rs->field("TemplateContent").text()) << file;
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
  }
  auto announce = f.scalar("SELECT TemplateContent FROM QW_Template WHERE TemplateType = 7").text();
  for (const char* label : {"{$GetAnnounceTitle}", "{$GetAnnounceAuthor}", "{$GetAnnounceDate}", "{$GetAnnounceContent}"})
    EXPECT_NE(announce.find(label), std::string::npos) << label;
  auto links = f.scalar("SELECT TemplateContent FROM QW_Template WHERE TemplateType = 8").text();
  for (const char* label : {"{$GetLinkCommonInfo}", "{$GetClassLink}", "{$GetLinkDetail}"})
    EXPECT_NE(links.find(label), std::string::npos) << label;
}

}  // namespace

}  // namespace qw::tmpl::test
