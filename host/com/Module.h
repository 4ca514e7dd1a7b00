// The four entry points of a component module, generated from its class table.
//
// A module's module.cpp lists its classes once:
//     static const qw::com::ClassEntry kClasses[] = {
//       {"QW_Common.Common", &qw::com::make<Common>}, ...};
//     QW_MODULE(kClasses)
// The table is constant data: loading the module runs none of our code. The
// only state a module keeps is its live-object count, which
// DllCanUnloadNow reports.
#pragma once

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "host/com/Registry.h"

namespace qw::com {

using CreateFn = ObjectRef (*)();

struct ClassEntry {
  const char* progId;
  CreateFn create;
};

// The module's live-object counter; defined by QW_MODULE.
__attribute__((visibility("hidden"))) std::atomic<long>& moduleLiveObjects();

template <class T>
ObjectRef make() {
  ++moduleLiveObjects();
  return std::shared_ptr<T>(new T(), [](T* p) {
    delete p;
    --moduleLiveObjects();
  });
}

}  // namespace qw::com

// Return codes follow the component conventions: 0 success, non-zero failure.
#define QW_MODULE(CLASSES)                                                                    \
  namespace qw::com {                                                                         \
  std::atomic<long>& moduleLiveObjects() {                                                    \
    static std::atomic<long> n{0};                                                            \
    return n;                                                                                 \
  }                                                                                           \
  }                                                                                           \
  extern "C" __attribute__((visibility("default"))) int DllGetClassObject(                   \
      const char* progId, qw::com::CreateFn* out) {                                           \
    for (const auto& c : CLASSES) {                                                           \
      if (strcasecmp(c.progId, progId) == 0) {                                                \
        *out = c.create;                                                                      \
        return 0;                                                                             \
      }                                                                                       \
    }                                                                                         \
    return 1;                                                                                 \
  }                                                                                           \
  static int qwRegister(const char* file, const char* path, bool remove) {                    \
    std::vector<std::string> ids;                                                             \
    for (const auto& c : CLASSES) ids.emplace_back(c.progId);                                 \
    return qw::com::writeRegistryLines(file, path, ids, remove) ? 0 : 1;                      \
  }                                                                                           \
  extern "C" __attribute__((visibility("default"))) int DllRegisterServer(const char* file,  \
                                                                          const char* path) { \
    return qwRegister(file, path, false);                                                     \
  }                                                                                           \
  extern "C" __attribute__((visibility("default"))) int DllUnregisterServer(                 \
      const char* file, const char* path) {                                                   \
    return qwRegister(file, path, true);                                                      \
  }                                                                                           \
  extern "C" __attribute__((visibility("default"))) int DllCanUnloadNow() {                  \
    return qw::com::moduleLiveObjects().load() == 0 ? 0 : 1;                                  \
  }
