// Keeps an installation's embedded databases private to the account that
// runs the server, whatever the umask: the data folder 0700, each SQLite
// database file of the given connection strings 0600, with its -wal, -shm
// and -journal companions where they exist (SQLite gives those the mode
// of their database, so later ones follow). PostgreSQL strings and files
// that do not exist are passed over.
//
// `qwcms init` applies it to the folder before any database is made in it
// and to the files once they are; `qwcms upgrade` to what an older version
// left. Raises (std::filesystem::filesystem_error) when a mode cannot be set.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qw::server {

// `connStrs` are resolved (absolute Data Source). Returns the number of
// folders and files whose mode changed.
int makeDataPrivate(const std::filesystem::path& dataDir, const std::vector<std::string>& connStrs);

}  // namespace qw::server
