// AdminAdd_Save: stores what the administrator form posts
// ("User/AdminAdd_Save.asp"). Needs QWUA10004.
//
// Rules kept beyond the form's own checks, since a post need not come from
// the form: a new account's password must be given, at least six
// characters long and typed twice alike; login names are unique and at
// most AdminAccounts::kNameLimit characters after cleaning; only the super
// administrator's session may change an account that holds all rights or
// put an account into the default group; the super administrator is never
// locked. Stored texts pass through the service object's replaceBadChar;
// the password is stored only in its hashed form, of the password as typed.
#pragma once

#include <string>

#include "host/page/Page.h"

namespace qw::common {

class AdminAccounts;

class AdminAdd_Save : public qw::Page {
 public:
  std::string_view className() const override { return "AdminAdd_Save"; }

 protected:
  void render() override;

 private:
  struct Posted {
    std::string adminID, userName, groupID, locked, realName, sex, telPhone, email, description;
  };
  void checkPasswords(const std::string& password, const std::string& repeat);
  void checkGroup(AdminAccounts& acc, const std::string& groupID, bool changesGroup);
  void add(AdminAccounts& acc, const Posted& p, const std::string& password);
  void edit(AdminAccounts& acc, Posted p);
  std::string clientAddress();
};

}  // namespace qw::common
