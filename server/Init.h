// `qwcms init`: creates a new installation in a home folder: the site folder
// installed from the source tree's site/ (SiteFolder), the data folder, both databases with
// their tables and rows, the settings file and the first administrator's
// password. The data folder and the database files are private to their
// owner whatever the umask (PrivateData). It never overwrites an existing
// installation.
#pragma once

#include <ostream>
#include <string>

namespace qw::server {

struct InitOptions {
  std::string home;        // installation folder
  std::string sourceSite;  // the site/ folder of the source tree
  std::string schemaDir;   // the schema/ folder of the source tree
};

// Returns the process exit code; messages go to `out` and `err`.
int initInstallation(const InitOptions& opts, std::ostream& out, std::ostream& err);

}  // namespace qw::server
