// User_AdminMain: the administrators section's home in "MainFrame"
// ("User/User_AdminMain.asp"): the grid of all groups, the administrators
// of one group (?GroupID=), or the administrators found by a keyword
// (?KeyWord=&SearchType=0 name, 1 description). Needs the module key
// QWUserAdminPower. The buttons call the list's client script
// "../Common/AdminFunction.JS"; only the super administrator's session
// gets a working "设置权限" button.
#pragma once

#include <memory>
#include <string>

#include "host/page/Page.h"
#include "host/db/Recordset.h"

namespace qw::common {

class User_AdminMain : public qw::Page {
 public:
  std::string_view className() const override { return "User_AdminMain"; }

 protected:
  void render() override;

 private:
  enum class View { Overview, Group, Search };
  std::string head(long groupID, const std::string& keyWord, long searchType);
  std::string buttonBar(View view);
  std::string searchHeading(const std::string& keyWord, long searchType);
  std::string groupGrid(db::Recordset& rs);
  std::string adminTable(db::Recordset& rs);
  // A group's caption in at most two short lines (Services::listTitle), as
  // HTML text.
  std::string caption(const std::string& name);
};

}  // namespace qw::common
