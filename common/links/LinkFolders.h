// LinkFolders: the <option> lines of the friend-link folders, for the
// administrator's link form (the database's order) and the public forms
// (newest first), with the folder `selected` (compared as text) marked.
// Names are encoded.
#pragma once

#include <string>
#include <string_view>

namespace qw::db {
class Connection;
}

namespace qw::common {

class LinkFolders {
 public:
  static std::string options(db::Connection& db, std::string_view selected, bool newestFirst);
  // The name of folder `folderId`; "" when there is none.
  static std::string name(db::Connection& db, const std::string& folderId);
};

}  // namespace qw::common
