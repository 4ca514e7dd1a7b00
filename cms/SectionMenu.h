// SectionMenu: the console's section menus (the pages of "LeftInfoFrame":
// system, common operations, administrators), written from one table each.
//
// A menu is a section row, then groups (a header line that folds the group,
// or none) holding entry rows, then an optional spacer row. Rows carry the
// attributes the tree script folds them by (AllParentID, ParentID, ClassID);
// each entry's caption opens its page in "MainFrame" and the toolbar in
// "BottomFrame" through the console's SelectObjItem.
//
// Rules kept here:
// - An entry is clickable only when the administrator holds its code
//   (tested with channel 0, so a code of a section also needs the section's
//   module key); a refused entry's row is marked Disabled and its caption
//   has no action. An entry without a code is always refused; an inert
//   entry is shown plain, neither enabled nor marked.
// - When the menu names a module key the administrator lacks, a script
//   after the page disables every cell, group headers included.
// - Every text of the table reaches the markup through its escaper.
//
// The tables are constant data of the page that owns the menu; render()
// reads them for one request and keeps nothing. Not a component: a page
// calls it from its render().
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace qw {
class Services;
}

namespace qw::cms {

struct MenuEntry {
  std::string_view caption;
  std::string_view code;    // permission code; "": never granted
  std::string_view crumb;   // the breadcrumb's last step (shown red unless the menu's crumbs are plain)
  std::string_view symbol;  // the toolbar's ButtonSymbol
  std::string_view page;    // the page, relative to the menu's folder
  bool inert = false;       // shown without a test, a mark or an action
};

struct MenuGroup {
  std::string_view caption;   // "": the entries hang under the section without a header
  std::string_view id;        // what the entry rows hang under
  std::string_view foldIcon;  // the header's fold icon (its open state)
  std::string_view branch;    // the first branch picture of the entry rows
  std::span<const MenuEntry> entries;
};

struct SectionMenu {
  std::string_view title;       // the page title
  std::string_view caption;     // the section row's caption
  std::string_view id;          // the section row's ClassID
  std::string_view crumbRoot;   // the breadcrumb's first step ("系统设置")
  std::span<const MenuGroup> groups;
  std::string_view moduleKey = {};  // "": the menu is never disabled as a whole
  std::string_view spacerId = {};   // "": no spacer row after the groups
  bool plainCrumbs = false;         // the last step written as plain text, not in red

  // The whole menu page for the request's administrator.
  std::string render(Services& services) const;
};

}  // namespace qw::cms
