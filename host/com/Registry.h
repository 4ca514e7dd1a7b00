// Registry: program identifier -> factory.
//
// Identifiers match without regard to case. Two sources: the host's own
// stand-ins, registered in code at start-up (addBuiltin), and the modules
// listed in the installation's registry file, one "ProgID<TAB>module path"
// a line, written by `qwcms register` through each module's
// DllRegisterServer. A module is loaded the first time one of its classes is
// created; creatable() answers from the tables alone and loads nothing.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "host/com/Dispatch.h"

namespace qw::com {

using Factory = std::function<ObjectRef()>;

class Registry {
 public:
  static Registry& instance();

  // Reads the registry file; a missing file is an empty registry.
  void loadFile(const std::string& path);
  const std::string& filePath() const { return file_; }

  // A builtin is created in place of the identifier's module class, if it
  // has one, until removeBuiltin gives the identifier back to its module.
  void addBuiltin(std::string_view progId, Factory f);
  void removeBuiltin(std::string_view progId);
  // Records a module's class without loading it (used by loadFile and tests).
  void addModuleClass(std::string_view progId, std::string modulePath);

  bool creatable(std::string_view progId) const;
  // Raises 429 "ActiveX component can't create object" when the identifier is
  // unknown or its module cannot be loaded.
  ObjectRef create(std::string_view progId);
  std::vector<std::string> progIds() const;

  // Loads a module and calls its DllRegisterServer / DllUnregisterServer
  // against `registryFile` and, when given, the site's page map (the module
  // writes or removes its block of page lines). Returns false with `error`
  // set on failure.
  static bool registerModule(const std::string& modulePath, const std::string& registryFile,
                             bool unregister, std::string& error, const std::string& pageMapFile = {});

 private:
  struct Entry {
    std::string progId;
    Factory builtin;
    std::string module;
  };
  static std::string key(std::string_view id);
  void* loadModule(const std::string& path);

  mutable std::mutex mu_;
  std::string file_;
  std::map<std::string, Entry> entries_;
  std::map<std::string, void*> modules_;
};

// Starts a page map afresh with the heading that explains it; the modules'
// registration adds their blocks.
bool startPageMap(const std::string& pageMapFile);

// Writes or removes the lines of `progIds` in the registry file (used by
// modules' DllRegisterServer through the host library).
bool writeRegistryLines(const std::string& registryFile, const std::string& modulePath,
                        const std::vector<std::string>& progIds, bool remove);

}  // namespace qw::com
