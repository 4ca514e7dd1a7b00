// System_SiteConfig: the page "System_SiteConfig.asp", the four tabs of the
// one configuration row QW_Config (basic information, folders, additional
// options, switches), chosen by the query field SetType.
//
// Rules kept here:
// - Each tab has its own permission code; a SetType outside 1 to 4 is
//   refused like a missing right, so no tab is shown or saved without it.
// - One form holds every tab; a save (Action "Edit") assigns the columns of
//   the tab it was made from (SetType) and ignores the posted fields of the
//   others, so saving one tab never puts back another's values.
// - The site address offered is the stored one; only a site without one is
//   offered the address the request came to (its host with the port).
// - The installation folder offered is always the web host's (the folder
//   of the metabase path, which the server takes from its InstallDir
//   setting), shown read-only: a save of the tab stores it, never the
//   posted field, so the site moves to the folder the server is set up for.
// - A number column that is not given a number stores nothing at all: the
//   answer names the fields and the row keeps every previous value. The
//   success alert follows only an update that went through.
// - The SMTP password is never written into the page; an empty password
//   field leaves the stored one.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/settings/SettingsForm.h"
#include "host/page/Page.h"

namespace qw::common {

class System_SiteConfig : public qw::Page {
 public:
  std::string_view className() const override { return "System_SiteConfig"; }

  // The installation folder offered for a metabase path such as
  // "/LM/W3SVC/1/Root/cms" (gives "/cms/").
  static std::string offeredInstallDir(std::string_view applMdPath);
  // The site address of the request: "http://" (or "https://") and the
  // host it was sent to with its port, without a trailing "/".
  static std::string requestAddress(const Request& request);

 protected:
  void render() override;

 private:
  void save(db::Recordset& row, int setType);
  void writeForm(db::Recordset& row, int tab);

  SettingsForm form_{*this};
};

}  // namespace qw::common
