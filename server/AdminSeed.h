// Stores the first administrator of a new installation in the site
// database. The password arrives in the clear only here: it is stored in
// its hashed form (crypto::PasswordHash, of the password as given), never
// as given, and never written to a log or a message.
#pragma once

#include <string>

namespace qw::db {
class Connection;
}

namespace qw::server {

// Returns false with `error` set when the administrator cannot be stored.
// A database without the administrators' table has nothing to seed.
bool seedAdministrator(qw::db::Connection& conn, const std::string& user,
                       const std::string& password, std::string& error);

}  // namespace qw::server
