/*
 * Renders the system menu for administrators with different rights and checks the parsed rows
 * instead of raw HTML. menu() runs the page and parses its text; opens() builds the click script
 * expected of an enabled entry. The expected numbers follow from the menu's twelve entries: five
 * settings, four channels and three information pages.
 */
#include "common/settings/System_Left.h"

#include "common/settings/SettingsPageTest.h"
#include "tests/support/MenuMarkup.h"

namespace qw::test {
namespace {

class SystemMenuTest : public SettingsPageTest {
 protected:
  MenuMarkup menu() {
    return MenuMarkup::read(run("QW_Common.System_Left", {.path = "/admin/System/System_Left.asp"}).text);
  }
  // The crumb can differ from the caption: the entry "组件支持情况" has the crumb "查看组件支持情况".
  static std::string opens(const char* crumb, const char* symbol, const char* page) {
    return std::string("SelectObjItem(this,'系统设置 >> <font color=red>") + crumb + "</font>','" + symbol + "','" +
           page + "');";
  }
};

// The super administrator gets 11 of the 12 entries, since the shop stays disabled. QWST10004 with
// the module key opens two; a channel code without that key opens none and the whole menu is
// disabled.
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
    auto m = menu();
    EXPECT_EQ(m.clickable(), c.clickable);
    EXPECT_EQ(m.disabledWhole, c.disabledWhole);
    size_t headers = 0;
    for (const MenuRow& r : m.rows)
      if (r.header) {
        ++headers;
        // A group header selects nothing, hence the empty crumb and page; its click then folds the
        // group. The test requires the selection call to come first.
        EXPECT_EQ(r.click.rfind("SelectObjItem(this,'','Disabled','');", 0), 0u) << r.caption;
        EXPECT_NE(r.click.find("ShowChildClass('"), std::string::npos) << r.caption;
      }
    EXPECT_EQ(headers, 3u);
    // Headers are not counted as disabled: with 2 clickable entries exactly 10 must be disabled.
    EXPECT_EQ(m.disabled(), 12 - c.clickable);
  }
}

TEST_F(SystemMenuTest, SwitchesCodeOpensBothItsEntries) {
  loginWith("QWSystemPower,QWST10004");
  auto m = menu();
  ASSERT_TRUE(m.entry("开关选项设置") && m.entry("缩略图选项设置"));
  EXPECT_EQ(m.entry("开关选项设置")->click, opens("开关选项设置", "SetSystem", "System_SiteConfig.asp?SetType=4"));
  EXPECT_EQ(m.entry("缩略图选项设置")->click, opens("缩略图选项设置", "SetSystem", "System_Thumb.asp"));
  EXPECT_TRUE(m.entry("基本信息设置")->disabled);
  // A disabled entry carries no click script at all.
  EXPECT_TRUE(m.entry("基本信息设置")->click.empty());
}

// Even the super administrator cannot open the shop entry. The other entries checked here show
// that the symbol "Disabled" still comes with a working click script.
TEST_F(SystemMenuTest, ShopEntryIsAlwaysDisabledUnderTheChannelGroup) {
  loginSuper();
  auto m = menu();
  const MenuRow* shop = m.entry("商城中心设置");
  ASSERT_TRUE(shop);
  EXPECT_EQ(shop->parent, "SystemChannel");
  EXPECT_TRUE(shop->disabled);
  EXPECT_TRUE(shop->click.empty());
  EXPECT_EQ(m.entry("文章中心设置")->click, opens("文章中心设置", "SetSystem", "System_ChannelConfig.asp?ChannelID=1"));
  EXPECT_EQ(m.entry("组件支持情况")->click, opens("查看组件支持情况", "Disabled", "System_Server.asp"));
  EXPECT_EQ(m.entry("服务器参数探测")->click, opens("服务器参数探测", "Disabled", "System_main.asp"));
  EXPECT_EQ(m.entry("服务器参数探测")->parent, "SystemLastDown");
}

}  // namespace
}  // namespace qw::test
