// MenuMarkup: reads a console section menu (the pages of "LeftInfoFrame")
// back into its rows, so that page tests assert what a click does rather
// than how the markup spells it.
//
//     auto menu = qw::test::MenuMarkup::read(page.text);
//     const auto* e = menu.entry("开关选项设置");
//     EXPECT_EQ(e->click, "SelectObjItem(this,'系统设置 >> <font color=red>开关选项设置</font>',"
//                         "'SetSystem','System_SiteConfig.asp?SetType=4');");
//
// A row is read when its caption text stands in a span; its click
// is the span's onClick with the attribute's entities and the script
// literals' escapes undone ("" when the caption has no action). Plain
// functions over text; nothing is kept.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qw::test {

struct MenuRow {
  std::string parent;   // the row's ParentID
  std::string caption;  // the caption text
  bool header = false;  // a group's header line (it folds the group)
  bool disabled = false;  // the row carries the Disabled attribute
  std::string click;      // what a click on the caption runs
};

struct MenuMarkup {
  std::vector<MenuRow> rows;  // in page order, group headers included
  bool disabledWhole = false;  // the script that disables every cell follows

  // The first row captioned `caption`; nullptr when there is none.
  const MenuRow* entry(std::string_view caption) const;
  // Entry rows (not headers) whose caption has an action.
  size_t clickable() const;
  // Entry rows marked Disabled.
  size_t disabled() const;

  static MenuMarkup read(std::string_view html);
};

}  // namespace qw::test
