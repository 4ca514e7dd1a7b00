/*
 * Builds the system section's menu and hands it to the section-menu engine, which writes it
 * according to the administrator's rights. Two groups come from the constant tables below; the
 * middle one is built for each request from cms::channels(). The entries view strings held in a
 * local vector, so the menu must be rendered before render() returns.
 */
#include "common/settings/System_Left.h"

#include <string>
#include <vector>

#include "cms/Channel.h"
#include "cms/SectionMenu.h"

namespace qw::common {

namespace {

using cms::MenuEntry;
using cms::MenuGroup;

// The fields are caption, permission code, crumb text, symbol and page. Two entries share
// QWST10004, so that one code opens both.
constexpr MenuEntry kSettings[] = {
    {"基本信息设置", "QWST10001", "基本信息设置", "SetSystem", "System_SiteConfig.asp?SetType=1"},
    {"目录信息设置", "QWST10002", "目录信息设置", "SetSystem", "System_SiteConfig.asp?SetType=2"},
    {"开关选项设置", "QWST10004", "开关选项设置", "SetSystem", "System_SiteConfig.asp?SetType=4"},
    {"缩略图选项设置", "QWST10004", "缩略图选项设置", "SetSystem", "System_Thumb.asp"},
    {"附加选项设置", "QWST10003", "附加选项设置", "SetSystem", "System_SiteConfig.asp?SetType=3"},
};
// "Disabled" is here the symbol handed to the click script; it does not switch the entry off, and
// these entries are clickable with their codes.
constexpr MenuEntry kInformation[] = {
    {"系统空间占用量", "QWST10007", "查看系统空间占用量", "Disabled", "System_WebUseInfo.asp"},
    {"组件支持情况", "QWST10008", "查看组件支持情况", "Disabled", "System_Server.asp"},
    {"服务器参数探测", "QWST10009", "服务器参数探测", "Disabled", "System_main.asp"},
};

// A channel's settings entry; the closed shop has no code and no page, so
// its entry is always disabled.
struct ChannelEntry {
  std::string caption, page;
};

}  // namespace

void System_Left::render() {
  const auto channels = cms::channels();
  std::vector<ChannelEntry> texts(channels.size());  // sized once: the entries view its strings
  std::vector<MenuEntry> channelEntries;
  for (size_t i = 0; i < channels.size(); ++i) {
    const cms::Channel& c = channels[i];
    // Must be filled before the push_back below, which takes views of these strings.
    texts[i] = {std::string(c.centreWord) + "设置", "System_ChannelConfig.asp?ChannelID=" + std::to_string(c.number)};
    if (c.open)
      channelEntries.push_back({texts[i].caption, c.settingsCode, texts[i].caption, "SetSystem", texts[i].page});
    else
      channelEntries.push_back({texts[i].caption, {}, {}, {}, {}});
  }
  // Set up after the loop because the second group needs channelEntries complete.
  const MenuGroup groups[] = {
      {"系统设置", "SystemLastArticle", "../Images/Folder/Open.gif", "HR.gif", kSettings},
      {"模块信息设置", "SystemChannel", "../Images/Folder/Open.gif", "HR.gif", channelEntries},
      {"系统信息", "SystemLastDown", "../Images/Folder/EndOpen.gif", "blank.gif", kInformation},
  };
  const cms::SectionMenu menu{.title = "系统管理",
                              .caption = "系统管理",
                              .id = "QW_SystemManage",
                              .crumbRoot = "系统设置",
                              .groups = groups,
                              .moduleKey = "QWSystemPower",
                              .spacerId = "QW_LabelManage"};
  write(menu.render(services()));
}

}  // namespace qw::common
