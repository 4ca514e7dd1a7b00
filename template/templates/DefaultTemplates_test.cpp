#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "host/db/Recordset.h"
#include "host/text/CodePage.h"
#include "template/templates/TemplatePageTest.h"

namespace qw::tmpl::test {

namespace {

// A new installation can publish at once: every type 0 to 8 has one
// default (types 1 to 3 one for each channel, so a picture or download
// folder can be made at once), keyed from 100 (0, 4, 5, 7 and 8 mean "the
// default of that type" to the generator), whose file is in the site the
// installation copies and whose stand-by copy is that file's text.
TEST_F(TemplatePageTest, NewInstallationsHaveADefaultTemplateOfEveryTypeAndChannel) {
  std::vector<std::pair<int, int>> scopes;  // type, channel
  for (int type = 0; type <= 8; ++type)
    if (type >= 1 && type <= 3)
      for (int channel = 1; channel <= 3; ++channel) scopes.emplace_back(type, channel);
    else
      scopes.emplace_back(type, 0);
  for (auto [type, channel] : scopes) {
    SCOPED_TRACE(std::to_string(type) + "/" + std::to_string(channel));
    auto rs = f.query("SELECT * FROM QW_Template WHERE TemplateType = ? AND ChannelID = ? AND IsDefault = 1",
                      {Variant(type), Variant(channel)});
    ASSERT_FALSE(rs->eof());
    EXPECT_GE(rs->field("TemplateID").lng(), 100);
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
  for (const char* label :
       {"{$GetAnnounceTitle}", "{$GetAnnounceAuthor}", "{$GetAnnounceDate}", "{$GetAnnounceContent}"})
    EXPECT_NE(announce.find(label), std::string::npos) << label;
  auto links = f.scalar("SELECT TemplateContent FROM QW_Template WHERE TemplateType = 8").text();
  for (const char* label : {"{$GetLinkCommonInfo}", "{$GetClassLink}", "{$GetLinkDetail}"})
    EXPECT_NE(links.find(label), std::string::npos) << label;
}

}  // namespace

}  // namespace qw::tmpl::test
