// ConnectionString: what a connection string names, read once.
//
// Accepted forms:
//   "Provider=SQLite;Data Source=<file>"   (a Data Source ending in .db or
//                                             .sqlite needs no Provider)
//   "Provider=PostgreSQL;Host=..;Port=..;Database=..;User ID=..;Password=.."
//   "postgresql://..." or "postgres://..."  (a libpq URI, passed on as is)
//   "host=... dbname=..."                   (a libpq keyword string)
// Keys of the Provider form match without regard to case; a value may be
// wrapped in double quotes. The password is kept only to scrub it from the
// engine's messages: it never appears in anything this class reports.
#pragma once

#include <string>

#include "host/db/Driver.h"

namespace qw::db {

class ConnectionString {
 public:
  // Raises a Provider error when the text names no known engine.
  static ConnectionString parse(const std::string& text);

  Engine engine() const { return engine_; }
  const std::string& sqlitePath() const { return path_; }   // SQLite only
  const std::string& pgConninfo() const { return conninfo_; }  // PostgreSQL only
  // Removes the password from a message that might echo the connection string.
  std::string scrub(std::string message) const;

 private:
  Engine engine_ = Engine::SQLite;
  std::string path_;
  std::string conninfo_;
  std::string password_;
};

// A SQLite connection string whose relative Data Source is made absolute
// against `baseDir`; other strings come back unchanged.
std::string resolveConnectionString(const std::string& text, const std::string& baseDir);

}  // namespace qw::db
