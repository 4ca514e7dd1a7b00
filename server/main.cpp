// qwcms: init, register, serve.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

#include "server/Init.h"
#include "server/Register.h"
#include "server/Serve.h"
#include "server/Upgrade.h"

namespace fs = std::filesystem;

namespace {

// Returns 2 after writing to standard error, so that main can refuse a command line with a plain
// `return usage()`.
int usage() {
  std::cerr << "usage: qwcms init --home DIR\n"
               "       qwcms register --home DIR [--modules DIR]\n"
               "       qwcms upgrade --home DIR\n"
               "       qwcms serve --home DIR [--host H] [--port P]\n";
  return 2;
}

// Follows the /proc/self/exe link, which names the running program's real file even when it was
// started through PATH or a symbolic link; argv[0] counts only when that link cannot be read.
fs::path binaryDir(const char* argv0) {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) exe = fs::absolute(argv0);
  return exe.parent_path();
}

// A non-empty QWCMS_SOURCE_DIR in the environment wins over the path compiled in through the macro
// of the same name.
fs::path sourceDir() {
  if (const char* e = std::getenv("QWCMS_SOURCE_DIR"); e && *e) return e;
  return QWCMS_SOURCE_DIR;
}

}  // namespace

int main(int argc, char** argv) {
  // Nothing qwcms writes (the installation, the registry that names the
  // modules to load, uploads, generated pages) may be writable by other
  // users, whatever umask it was started with: a stricter umask stays.
  umask(umask(0) | S_IWGRP | S_IWOTH);
  if (argc < 2) return usage();
  std::string command = argv[1];
  std::map<std::string, std::string> flags;
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    // Flags come as pairs of name and value: `--home` as the last word is refused, a value may
    // itself begin with dashes, and a repeated flag keeps its last value.
    if (a.rfind("--", 0) != 0 || i + 1 >= argc) return usage();
    flags[a.substr(2)] = argv[++i];
  }
  for (const auto& [k, v] : flags)
    if (k != "home" && k != "host" && k != "port" && k != "modules") return usage();
  if (!flags.count("home")) return usage();
  fs::path home = flags["home"];
  fs::path bin = binaryDir(argv[0]);

  if (command == "init") {
    qw::server::InitOptions o;
    o.home = home.string();
    o.sourceSite = (sourceDir() / "site").string();
    o.schemaDir = (sourceDir() / "schema").string();
    // A failed init ends here with its own code, so registration runs only after init has reported
    // success.
    if (int rc = qw::server::initInstallation(o, std::cout, std::cerr)) return rc;
    // A new installation serves at once: its modules are registered and its
    // page map written, as `qwcms register` does.
    qw::server::RegisterOptions r{home, bin, {}};
    if (int rc = qw::server::registerModules(r, std::cout, std::cerr)) {
      std::cerr << "the installation was made, but its modules are not registered: run qwcms register --home "
                << home.string() << "\n";
      return rc;
    }
    return 0;
  }
  if (command == "register") {
    // Without --modules an empty path is handed on, the same as init does above.
    qw::server::RegisterOptions o{home, bin, flags.count("modules") ? fs::path(flags["modules"]) : fs::path()};
    return qw::server::registerModules(o, std::cout, std::cerr);
  }
  if (command == "upgrade") {
    qw::server::UpgradeOptions o{home, bin, sourceDir() / "site", sourceDir() / "schema"};
    return qw::server::upgradeInstallation(o, std::cout, std::cerr);
  }
  if (command == "serve") {
    qw::server::ServeOptions o;
    o.home = home;
    o.binDir = bin;
    o.host = flags.count("host") ? flags["host"] : "";
    if (flags.count("port")) {
      char* end = nullptr;
      long p = std::strtol(flags["port"].c_str(), &end, 10);
      // Text after the digits, as in `80x`, leaves *end non-zero; a number too large for long is
      // clamped by strtol and so fails the range test. Port 0 is let through.
      if (*end || p < 0 || p > 65535) return usage();
      o.port = static_cast<int>(p);
    }
    return qw::server::serve(o, std::cout, std::cerr);
  }
  return usage();
}
