// Login: the console's login page ("login.asp" in the console folder).
//
// A GET shows the form. A POST is one login attempt, decided in this order:
// the address is not closed by LoginThrottle; user name and password are
// given; the name has a row in QW_Admin; the typed password is the one
// PassWord stores (Services::checkPassword, in either stored form); the
// row is not locked. Only a correct password learns that an account is
// locked, and an unknown name and a wrong password get the same answer
// after the same work, so the form tells a guesser nothing about which
// names exist.
//
// On success the session moves to a new identifier and becomes the
// administrator's: the service object (openAdminSession) fills Name,
// SuperTF, PowerList, ArticlePower, PicturePower and DownLoadPower from the
// row and its group (what every rights test reads) and fills them again
// before every later page; the row keeps LastLoginIP, LastLoginTime and
// LoginTimes, a legacy digest in PassWord is replaced by the slow hash of
// the password as typed, and the browser goes to the console's entry page
// "index.asp" beside this page. Every attempt is logged with the service object's
// insertLog: the name as typed, success or not, this page's path, and a
// short reason — never the password.
//
// The page needs no right (it is where rights are got); the site connection
// is the base's, closed however the page ends.
#pragma once

#include <string>

#include "host/page/Page.h"

namespace qw::db {
class Connection;
}

namespace qw::site {

class Login : public Page {
 public:
  std::string_view className() const override { return "Login"; }

 protected:
  void render() override;
  bool servesLoggedOut() const override { return true; }

 private:
  // The refusal shown on the form, or "" when the attempt succeeded (the
  // Session is then filled and the row updated).
  std::string attempt(db::Connection& conn, const std::string& name, const std::string& password,
                      const std::string& address);
  void log(const std::string& name, bool success, const std::string& reason);
};

}  // namespace qw::site
