// `qwcms register`: writes a fresh registry file for the installation from
// every component module (*.so) in the module folder. The host's test
// module and plain shared libraries (lib*.so) are never registered.
#pragma once

#include <filesystem>
#include <ostream>

namespace qw::server {

struct RegisterOptions {
  std::filesystem::path home;
  std::filesystem::path binDir;
  std::filesystem::path moduleDir;  // overrides ModuleDir when not empty
};

int registerModules(const RegisterOptions& opts, std::ostream& out, std::ostream& err);

}  // namespace qw::server
