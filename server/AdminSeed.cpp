/*
 * Gives the super administrator row that the database already holds its real name and hashed
 * password; no row is inserted, so a missing one is an error.
 */
#include "server/AdminSeed.h"

#include "common/services/UnsafeChars.h"
#include "host/core/Error.h"
#include "host/crypto/PasswordHash.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"

namespace qw::server {

bool seedAdministrator(qw::db::Connection& conn, const std::string& user,
                       const std::string& password, std::string& error) {
  if (!conn.link()->get().tableExists("QW_Admin")) return true;
  // User names are stored cleaned, as the administrator form stores them.
  std::string name = common::UnsafeChars::remove(user);
  // Tested after cleaning, so a name made up only of removed characters is refused too.
  if (name.empty()) {
    error = "the administrator's user name is empty";
    return false;
  }
  if (password.empty()) {
    error = "the administrator's password is empty";
    return false;
  }
  try {
    // With several super administrators, the one with the lowest AdminID is taken.
    auto rs = conn.query("SELECT AdminID FROM QW_Admin WHERE SuperTF = 1 ORDER BY AdminID LIMIT 1");
    if (rs->eof()) {
      error = "the database has no super administrator row";
      return false;
    }
    Variant id = rs->field(0);
    rs->close();
    // Locked = 0 also opens a row that was stored locked.
    conn.execute("UPDATE QW_Admin SET UserName = ?, PassWord = ?, Locked = 0 WHERE AdminID = ?",
                 {Variant(name), Variant(crypto::PasswordHash::hash(password)), id});
  } catch (const Error& e) {
    // The statement's message names the statement, never the values.
    error = e.what();
    return false;
  }
  return true;
}

}  // namespace qw::server
