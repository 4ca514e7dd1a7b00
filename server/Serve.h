// `qwcms serve`: loads the installation's settings and registry, gives the
// Application its connection values, loads the page map and answers HTTP
// until SIGINT or SIGTERM, then stops: it stops listening and waits a few
// seconds for the pages still running to end; whatever they are doing
// after that (or at a second stop signal), the process ends without them.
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
