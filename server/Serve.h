// `qwcms serve`: loads the installation's settings and registry, gives the
// Application its connection values, loads the page map and answers HTTP
// until SIGINT or SIGTERM, then stops cleanly (running pages end first).
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace qw::server {

struct ServeOptions {
  std::filesystem::path home;
  std::filesystem::path binDir;  // folder of the running binary
  std::string host;              // overrides Listen when not empty
  int port = -1;                 // overrides Listen when >= 0
};

int serve(const ServeOptions& opts, std::ostream& out, std::ostream& err);

}  // namespace qw::server
