#include "server/Register.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "host/com/Registry.h"
#include "host/http/PageMap.h"
#include "server/Settings.h"

namespace qw::server {

namespace fs = std::filesystem;

int registerModules(const RegisterOptions& opts, std::ostream& out, std::ostream& err) {
  Settings s;
  std::string error;
  if (!Settings::load(opts.home, opts.binDir, s, error)) {
    err << error << "\n";
    return 1;
  }
  fs::path dir = opts.moduleDir.empty() ? s.moduleDir : fs::absolute(opts.moduleDir);
  std::vector<fs::path> modules;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    std::string name = p.filename().string();
    // Shared libraries ("lib*.so", the host library among them) are not
    // component modules.
    if (p.extension() == ".so" && name != "qwtestmodule.so" && !name.starts_with("lib")) modules.push_back(p);
  }
  if (ec) {
    err << "cannot read the module folder " << dir.string() << ": " << ec.message() << "\n";
    return 1;
  }
  std::sort(modules.begin(), modules.end());

  // Fresh files each time: a module removed from the folder leaves no line.
  fs::create_directories(s.registryFile.parent_path(), ec);
  std::ofstream(s.registryFile, std::ios::trunc).flush();
  // The page map too: each module writes the lines of its pages.
  fs::path pageMap = s.siteDir / http::PageMap::kFileName;
  fs::create_directories(s.siteDir, ec);
  if (!com::startPageMap(pageMap.string())) {
    err << "cannot write the page map " << pageMap.string() << "\n";
    return 1;
  }
  int failures = 0;
  for (const auto& m : modules) {
    if (com::Registry::registerModule(m.string(), s.registryFile.string(), false, error, pageMap.string())) {
      out << "registered " << m.filename().string() << "\n";
    } else {
      err << "cannot register " << m.filename().string() << ": " << error << "\n";
      ++failures;
    }
  }
  out << modules.size() - failures << " module(s) registered in " << s.registryFile.string() << "\n";
  return failures ? 1 : 0;
}

}  // namespace qw::server
