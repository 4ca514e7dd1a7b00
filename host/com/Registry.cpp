/*
 * Maps program identifiers to factories and creates objects from them. An entry holds a builtin
 * factory, a module path or both; create() prefers the builtin and otherwise loads the module and
 * asks its DllGetClassObject. The entries and the cache of module handles are shared state guarded
 * by mu_. Separately, registerModule(), startPageMap() and writeRegistryLines() deal with the
 * files on disk and leave the entries in memory as they are; loadFile() brings the registry file's
 * lines in.
 */
#include "host/com/Registry.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/com/Module.h"
#include "host/text/AsciiText.h"

namespace qw::com {

Registry& Registry::instance() {
  static Registry r;
  return r;
}

// Makes the lookup form: " ADODB.Connection" becomes "adodb.connection". Lookups in entries_ go
// through here, so neither case nor surrounding blanks tell two identifiers apart.
std::string Registry::key(std::string_view id) {
  std::string k(id);
  // Trim surrounding blanks: administrators type identifiers into a probe form.
  while (!k.empty() && (k.back() == ' ' || k.back() == '\t')) k.pop_back();
  size_t b = 0;
  while (b < k.size() && (k[b] == ' ' || k[b] == '\t')) ++b;
  k.erase(0, b);
  std::transform(k.begin(), k.end(), k.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return k;
}

void Registry::loadFile(const std::string& path) {
  std::lock_guard lock(mu_);
  file_ = path;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    // The first tab ends the identifier and all after it is the module path, which may therefore
    // hold blanks. A line without a tab is skipped.
    auto tab = line.find('\t');
    if (tab == std::string::npos) continue;
    std::string id = line.substr(0, tab), mod = line.substr(tab + 1);
    Entry& e = entries_[key(id)];
    e.progId = id;
    e.module = mod;  // a builtin still wins; the module is what removeBuiltin gives back
  }
}

void Registry::addBuiltin(std::string_view progId, Factory f) {
  std::lock_guard lock(mu_);
  Entry& e = entries_[key(progId)];
  e.progId = std::string(progId);
  e.builtin = std::move(f);
}

void Registry::removeBuiltin(std::string_view progId) {
  std::lock_guard lock(mu_);
  auto it = entries_.find(key(progId));
  if (it == entries_.end()) return;
  it->second.builtin = nullptr;
  // An entry that also has a module path stays, and create() then uses that module.
  if (it->second.module.empty()) entries_.erase(it);
}

void Registry::addModuleClass(std::string_view progId, std::string modulePath) {
  std::lock_guard lock(mu_);
  Entry& e = entries_[key(progId)];
  e.progId = std::string(progId);
  e.module = std::move(modulePath);
}

bool Registry::creatable(std::string_view progId) const {
  std::lock_guard lock(mu_);
  auto it = entries_.find(key(progId));
  return it != entries_.end() && (it->second.builtin || !it->second.module.empty());
}

std::vector<std::string> Registry::progIds() const {
  std::lock_guard lock(mu_);
  std::vector<std::string> out;
  for (auto& [k, e] : entries_) out.push_back(e.progId);
  return out;
}

// The caller holds mu_, since modules_ is read and written here without locking. A failed load is
// not remembered, so the next request for the path tries again.
void* Registry::loadModule(const std::string& path) {
  auto it = modules_.find(path);
  if (it != modules_.end()) return it->second;
  void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (h) modules_[path] = h;
  return h;
}

ObjectRef Registry::create(std::string_view progId) {
  // Both are filled under the lock but run after it is released, so a constructor can create
  // further objects through the registry, and a slow one does not hold up other threads.
  Factory builtin;
  CreateFn fn = nullptr;
  {
    std::lock_guard lock(mu_);
    auto it = entries_.find(key(progId));
    if (it != entries_.end()) {
      if (it->second.builtin) {
        builtin = it->second.builtin;
      } else if (!it->second.module.empty()) {
        void* h = loadModule(it->second.module);
        if (h) {
          auto get = reinterpret_cast<int (*)(const char*, CreateFn*)>(dlsym(h, "DllGetClassObject"));
          // The module is asked by the entry's stored spelling, not the caller's, whose
          // surrounding blanks only key() removes. A non-zero answer means the module has no such
          // class.
          if (get && get(it->second.progId.c_str(), &fn) != 0) fn = nullptr;
        }
      }
    }
  }
  if (builtin) return builtin();
  if (fn) return fn();
  raise(err::CannotCreateObject, "ActiveX component can't create object: '" + std::string(progId) + "'");
}

bool Registry::registerModule(const std::string& modulePath, const std::string& registryFile,
                              bool unregister, std::string& error, const std::string& pageMapFile) {
  // This path ends up in the registry file, so it is made absolute to keep a later load
  // independent of the working directory. A bare file name would also make dlopen() search the
  // library path.
  std::string abs = std::filesystem::absolute(modulePath).lexically_normal().string();
  void* h = dlopen(abs.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!h) {
    const char* e = dlerror();
    error = e ? e : "cannot load module";
    return false;
  }
  using RegFn = int (*)(const char*, const char*, const char*);
  auto fn = reinterpret_cast<RegFn>(dlsym(h, unregister ? "DllUnregisterServer" : "DllRegisterServer"));
  if (!fn) {
    error = "module has no registration entry point";
    return false;
  }
  if (fn(registryFile.c_str(), abs.c_str(), pageMapFile.empty() ? nullptr : pageMapFile.c_str()) != 0) {
    error = "registration failed";
    return false;
  }
  return true;
}

// Truncates the file, so blocks already written are lost: it has to run before the modules
// register. The header lines start with '#', which is why writePageMapBlock() keeps them.
bool startPageMap(const std::string& pageMapFile) {
  std::ofstream out(pageMapFile, std::ios::trunc);
  out << "# The table of page scripts: which component answers which page.\n"
         "#\n"
         "#   site-path                      ProgID                        Member\n"
         "#\n"
         "# One entry a line, separated by blanks; text after '#' is a comment. Site\n"
         "# paths match without regard to letter case; the member defaults to\n"
         "# Execute. A page path that is not listed here answers 404. Files that are\n"
         "# not pages (style sheets, scripts, images, generated HTML) are served from\n"
         "# this folder as they are and need no entry.\n"
         "#\n"
         "# Written by `qwcms register` from each module's page table: one block a\n"
         "# module. Edits here are lost at the next registration.\n";
  return static_cast<bool>(out);
}

bool writeRegistryLines(const std::string& registryFile, const std::string& modulePath,
                        const std::vector<std::string>& progIds, bool remove) {
  std::vector<std::string> kept;
  {
    std::ifstream in(registryFile);
    std::string line;
    while (std::getline(in, line)) {
      // Lines are matched by identifier and not by module path, so registering takes an identifier
      // over from another module. A line without a tab is compared whole, which lets comment lines
      // through.
      auto tab = line.find('\t');
      std::string id = tab == std::string::npos ? line : line.substr(0, tab);
      bool ours = std::any_of(progIds.begin(), progIds.end(),
                              [&](const std::string& p) { return text::equalsNoCase(p, id); });
      if (!ours && !line.empty()) kept.push_back(line);
    }
  }
  if (!remove)
    for (auto& id : progIds) kept.push_back(id + "\t" + modulePath);
  // Until the rename the old registry stays in place, and a failed open returns with it untouched.
  std::string tmp = registryFile + ".tmp" + std::to_string(getpid());
  {
    std::ofstream out(tmp, std::ios::trunc);
    if (!out) return false;
    for (auto& l : kept) out << l << '\n';
    if (!out) return false;
  }
  return std::rename(tmp.c_str(), registryFile.c_str()) == 0;
}

}  // namespace qw::com
