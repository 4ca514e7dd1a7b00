// LinkRecord: one friend link (QW_Link) as a save page posts it: the
// administrator's save, a visitor's application and an owner's edit. It
// reads and cleans the posted fields as the posting page's kind does, makes
// the checks every such save repeats (the form's, and what the stored value
// must be: LinkAddress for the address, logo and e-mail, an existing
// folder, whole numbers and a date for the administrator's fields), and
// stores the row. The site name is unique in the table (a unique index
// guards it against two saves at once); a store that meets another row's
// name fails with the duplicate message and changes nothing.
//
// Used for one request by the page that made it; every value reaches SQL as
// a bound parameter.
#pragma once

#include <optional>
#include <string>

#include "host/core/Variant.h"

namespace qw {
class PageComponent;
namespace db {
class Connection;
}
}  // namespace qw

namespace qw::common {

class LinkRecord {
 public:
  // Who posts: the administrator (add or edit), a visitor applying, the
  // link's owner editing it.
  enum class Poster { AdminAdd, AdminEdit, Applicant, Owner };

  static constexpr const char* kDuplicate = "数据库中已存在该友情链接的站点名称!";

  LinkRecord(PageComponent& page, Poster poster) : page_(page), poster_(poster) {}

  // Reads the posted fields and checks them; the message of the first
  // failed check, "" when all pass. The owner's new password may be empty
  // (the stored one stays).
  std::string read();

  // Whether another row than `except` (0: any row) has this site name.
  bool nameTaken(db::Connection& db, long long except = 0) const;
  // Inserts the row (LinkID from the database); false when another row has
  // the site name. Visitors' rows wait (Verific 0) with no hits,
  // recommendation or lock; the administrator's are approved.
  bool insert(db::Connection& db);
  // Updates row `linkId`: the administrator's columns, or the owner's
  // (with the new password when one was given); Verific, AddDate and, for
  // the owner, the counters stay. False when another row has the name.
  bool update(db::Connection& db, long long linkId);

  const std::string& siteName() const { return siteName_; }
  long long folderId() const { return folderId_; }

 private:
  std::string cleaned(const char* name);
  std::string unquoted(const char* name);
  std::string checkPasswords();
  std::string checkAdminFields();
  // Runs a write that may meet the unique name; false when it did.
  template <class Write>
  bool guarded(db::Connection& db, long long except, Write write);

  PageComponent& page_;
  Poster poster_;
  std::string siteName_, webMaster_, email_, url_, logo_, description_;
  std::string password_, confirm_;
  long long folderId_ = 0;
  int linkType_ = 0, locked_ = 0, recommend_ = 0;
  long long hits_ = 0;
  Variant addDate_;
};

}  // namespace qw::common
