#include "common/settings/System_Left.h"

#include "common/settings/SettingsPageTest.h"

namespace qw::test {
namespace {

class SystemMenuTest : public SettingsPageTest {
 protected:
  static constexpr const char* kClickable = "onClick=\"SelectObjItem(this,'系统设置 >> <font color=red>";
  static constexpr const char* kDisableAll = "getElementsByTagName('TD')";
  PageResult menu() { return run("QW_Common.System_Left", {.path = "/admin/System/System_Left.asp"}); }
};

TEST_F(SystemMenuTest, EntriesFollowTheAdministratorsCodes) {
  struct Case {
    const char* name;
    const char* powerList;  // nullptr: nobody; "*": super administrator
    size_t clickable;
    bool disabledWhole;
  } cases[] = {
      {"super administrator", "*", 11, false},
      {"module key and the switches code", "QWSystemPower,QWST10004", 2, false},
      {"channel code without the module key", "QWSTM10001", 0, true},
      {"nobody logged in", nullptr, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    logout();
    if (c.powerList && std::string(c.powerList) == "*")
      loginSuper();
    else if (c.powerList)
      loginWith(c.powerList);
    auto r = menu();
    EXPECT_EQ(count(r.text, kClickable), c.clickable);
    EXPECT_EQ(r.contains(kDisableAll), c.disabledWhole);
    EXPECT_EQ(count(r.text, "onClick=\"SelectObjItem(this,'','Disabled','')"), 3u);  // group headers
    EXPECT_EQ(count(r.text, " Disabled>"), 12 - c.clickable);
  }
}

TEST_F(SystemMenuTest, SwitchesCodeOpensBothItsEntries) {
  loginWith("QWSystemPower,QWST10004");
  auto r = menu();
  EXPECT_TRUE(r.contains("开关选项设置</font>','SetSystem','System_SiteConfig.asp?SetType=4');\">开关选项设置"));
  EXPECT_TRUE(r.contains("缩略图选项设置</font>','SetSystem','System_Thumb.asp');\">缩略图选项设置"));
}

TEST_F(SystemMenuTest, ShopEntryIsAlwaysDisabledUnderTheChannelGroup) {
  loginSuper();
  auto r = menu();
  EXPECT_TRUE(r.contains("<tr AllParentID=\"SystemChannel\" ParentID=\"SystemChannel\" Disabled>"));
  EXPECT_TRUE(r.contains("<span style=\"cursor:default\">商城中心设置</span>"));
  EXPECT_TRUE(r.contains("查看组件支持情况</font>','Disabled','System_Server.asp')"));
}

}  // namespace
}  // namespace qw::test
