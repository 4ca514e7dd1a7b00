// AdminPasswordPage: the two password pages of the console, form and save
// in one (the form posts back with Action "SetOK"), driven by a table:
// - "QW_Common.SetAdminPass" ("User/SetAdminPass.asp?AdminID="): an
//   administrator with QWUA10005 sets any account's password; an account
//   that holds all rights only from the super administrator's session.
// - "QW_Common.EditAdminPass" ("User/EditAdminPass.asp"): the logged-in
//   administrator (Session "Name") sets his own; no permission code.
// The password is trimmed and must be at least six characters and typed
// twice alike; it is stored only as its digest (AdminAccounts::digest).
#pragma once

#include <string>

#include "host/page/Page.h"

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
  // Stores the posted password in row `adminID`; false when a check refused it.
  bool store(AdminAccounts& acc, const Variant& adminID);
  void writeForm(const std::string& adminID, const std::string& shownName);
  const Kind& kind_;
};

}  // namespace qw::common
