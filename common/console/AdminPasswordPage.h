// AdminPasswordPage: the two password pages of the console, form and save
// in one (the form posts back with Action "SetOK"), driven by a table:
// - "QW_Common.SetAdminPass" ("User/SetAdminPass.asp?AdminID="): an
//   administrator with QWUA10005 sets any account's password; an account
//   that holds all rights only from the super administrator's session.
// - "QW_Common.EditAdminPass" ("User/EditAdminPass.asp"): the logged-in
//   administrator (Session "Name") sets his own; no permission code, but
//   the current password ("OldPassWord", as typed at the login) must be
//   given and right, so an open session alone cannot change it.
// The new password is trimmed and must be at least six characters and typed
// twice alike; it is stored only in its hashed form (AdminAccounts::storedForm).
// A stored password ends the account's other open sessions; the session
// that changed its own account's password stays.
#pragma once

#include <string>

#include "host/page/Page.h"

namespace qw::db {
class Recordset;
}

namespace qw::common {

class AdminAccounts;

class AdminPasswordPage : public qw::Page {
 public:
  struct Kind {
    const char* className;
    const char* page;     // the form's action
    const char* legend;
    const char* success;  // the alert after a stored password
    bool byAdminID;       // the account: AdminID of the request, else Session "Name"
    bool asksCurrent;     // the current password must be given
  };
  static const Kind kSetAdminPass;
  static const Kind kEditAdminPass;

  explicit AdminPasswordPage(const Kind& kind) : kind_(kind) {}
  static ObjectRef makeSetAdminPass();
  static ObjectRef makeEditAdminPass();

  std::string_view className() const override { return kind_.className; }

 protected:
  void render() override;

 private:
  static ObjectRef make(const Kind& kind);
  // Stores the posted password in the row; false when a check refused it.
  bool store(AdminAccounts& acc, db::Recordset& row);
  // The refusal of the posted current password ("" when it is right).
  std::string currentPasswordProblem(db::Recordset& row);
  void writeForm(const std::string& adminID, const std::string& shownName);
  const Kind& kind_;
};

}  // namespace qw::common
