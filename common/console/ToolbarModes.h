// ToolbarModes: the bottom toolbar's modes, one row per ButtonSymbol.
//
// A mode gives each of the three context buttons a caption and what its
// click does: call a function of the page in "MainFrame", stay disabled,
// step both frames back, or return from an add form to the channel's
// folder view. A symbol not in the table switches all three off (the
// toolbar page then shows none of them).
#pragma once

#include <string>
#include <string_view>

namespace qw::common {

struct ToolbarButton {
  enum class Kind { Keep, Call, Disabled, Back, Cancel };
  Kind kind = Kind::Keep;
  const char* caption = "";
  const char* target = "";   // Call: the call on MainFrame; Cancel: main-frame address start
  const char* toolbar = "";  // Cancel: toolbar address start
};

struct ToolbarMode {
  const char* names;  // upper-case ButtonSymbol values, separated by blanks
  ToolbarButton buttons[3];
};

class ToolbarModes {
 public:
  // The mode named by an upper-case symbol; nullptr when none is.
  static const ToolbarMode* find(std::string_view upperSymbol);
  // The statements of one button's click function; FolderID is the
  // request's (already defaulted to "0").
  static std::string clickStatements(const ToolbarButton& b, std::string_view folderId);
};

}  // namespace qw::common
