// System_ChannelConfig: the page "System_ChannelConfig.asp", the settings of
// one channel row of QW_Channel (status, uploads, upload folder and size,
// allowed extensions, comment approval), chosen by the query field
// ChannelID.
//
// Rules kept here:
// - Channels 1 to 3 each have their own permission code; every other
//   number has none, so only the super administrator passes.
// - A save (Action exactly "Edit") checks the number fields first and
//   stores nothing when one is not a number; it creates the channel's
//   upload folder below the installation folder (InstallDir), not below the
//   web root, and refuses a folder with a ".." step; and it says "成功"
//   only when the row was stored.
// - ChannelID, ChannelName, ShowChannel and CollectTF are never written.
#pragma once

#include <string>
#include <string_view>

#include "common/settings/SettingsForm.h"
#include "host/page/Page.h"

namespace qw::common {

class System_ChannelConfig : public qw::Page {
 public:
  std::string_view className() const override { return "System_ChannelConfig"; }

  // The site path of a channel's upload folder: `folder` (a path below the
  // installation, leading "/" or "\" ignored) joined to `installDir`.
  static std::string uploadSitePath(std::string_view installDir, std::string_view folder);
  // True when `folder` has a ".." step ("/" or "\" between steps), which
  // would lead out of the installation folder; such a save stores nothing.
  static bool leavesInstallation(std::string_view folder);

 protected:
  void render() override;

 private:
  void save(db::Recordset* row, long channel);
  void writeForm(db::Recordset& row, long channel);

  SettingsForm form_{*this};
};

}  // namespace qw::common
