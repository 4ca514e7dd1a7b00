// LeftPanel: the frame of a channel's left panel ("Article_Left.asp",
// "Picture_Left.asp" in LeftInfoFrame), around the details block the
// channel's page builds: the head with SetEnabledStatus (which greys the
// three item commands while MainFrame shows another page), the channel's
// menu for the object shown, whose commands call the browser's functions
// in MainFrame, and the dictionary menu, whose entries are active only
// with their rights.
//
// The query keys Type ("-1" the channel, "0" a folder, "1" an item), ID and
// StatusFlag are read by leftQuery, with their defaults. Captions and
// pages are constants of the caller; names in the details block are the
// caller's to encode.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cms/Channel.h"

namespace qw {
class Page;
}

namespace qw::cms {

struct LeftQuery {
  std::string type, id, status;
};
// Type, ID and StatusFlag of the query string: an empty ID is "0", an empty
// Type "-1", Type "0" with ID "0" is "-1", an empty StatusFlag "0".
LeftQuery leftQuery(Page& page);

struct LeftDictionary {
  const char* code;     // the right of the entry
  const char* caption;  // "关键字管理"
  const char* symbol;   // the toolbar's ButtonSymbol
  const char* page;     // the list shown in MainFrame
};

struct LeftMenu {
  const char* addItem;       // "添加一篇新文章"
  const char* itemCommands[3];  // comments, edit, delete of the item shown
  std::span<const LeftDictionary> dictionaries;
};

// The first script of a page that MainFrame shows instead of the channel's
// browser (the item forms): the panel greys its item commands. The page may
// come before the panel it asks (a save that sends both frames on at
// once): then the panel, once loaded, finds the page's mark
// (ChannelPanelIdle) and greys itself.
std::string panelIdleScript();

// The whole panel page.
std::string leftPanel(Page& page, const Channel& channel, const LeftQuery& q, const std::string& details,
                      const LeftMenu& menu);

}  // namespace qw::cms
