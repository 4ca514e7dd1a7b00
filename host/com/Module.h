// The page table of a component module and the four entry points generated
// from it.
//
// A module declares each of its classes once, as a row of its page table:
//     constinit const qw::com::PageRow kRows[] = {
//       {"/admin/index.asp", "QW_Common.Admin_Index", "Execute", &qw::com::make<Admin_Index>},
//       {nullptr, "QW_Common.Common", nullptr, &qw::com::make<Common>},  // no page of its own
//     };
//     constinit const qw::com::PageTable kPageTable{kRows};
//     QW_MODULE(kPageTable)
// The rows give the class table (DllGetClassObject finds a class by its
// program identifier), the registry lines and the module's lines of the
// site's page map (DllRegisterServer), and the classes the page tests
// create. A class that answers several site paths has one row a path; a
// program identifier whose factory differs (a page class serving two
// identifiers) has rows of its own.
//
// The table is constant data: loading the module runs none of our code. The
// only state a module keeps is its live-object count, which DllCanUnloadNow
// reports.
#pragma once

#include <atomic>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/com/Registry.h"

namespace qw::com {

using CreateFn = ObjectRef (*)();

// What the front must know of a page before it runs (PageRow::shows).
enum class PageShows {
  OwnMarkup,     // what the page writes is its own, or escaped
  StoredMarkup,  // stored markup as markup (an editor's content, collected pages): kStoredMarkupWord in the page map
};
// The word after the member of a page-map line that marks a StoredMarkup page.
inline constexpr std::string_view kStoredMarkupWord = "markup";

// What a page does when it runs (PageRow::acts).
enum class PageActs {
  Reads,         // shows rows and files; any method may run it
  ChangesState,  // deletes, approves, moves, renames...: the front runs it for a POST only (kChangesStateWord)
};
// The word after the member of a page-map line that marks a ChangesState page.
inline constexpr std::string_view kChangesStateWord = "post";

struct PageRow {
  const char* path;    // the site path the page answers; nullptr for a component with no page
  const char* progId;  // "QW_Common.Head"
  const char* member;  // the member the page map calls; nullptr means "Execute"
  CreateFn create;
  PageShows shows = PageShows::OwnMarkup;
  PageActs acts = PageActs::Reads;
};
using PageTable = std::span<const PageRow>;

// `row` marked as a page that changes rows or files: written in a page
// table as `changesState({"/admin/X/Del.asp", "QW_X.Del", "Execute", &make<Del>})`.
constexpr PageRow changesState(PageRow row) {
  row.acts = PageActs::ChangesState;
  return row;
}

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

// The distinct program identifiers of a table, in table order.
std::vector<std::string> progIdsOf(PageTable rows);
// The factory of `progId` (any case); nullptr when the table has none.
CreateFn findClass(PageTable rows, const char* progId);

// Registers (or removes) a module's table: its lines of the registry file
// and, when `pageMapFile` is given, its block of the page map. Used by the
// modules' DllRegisterServer through the host library.
bool registerTable(PageTable rows, const char* registryFile, const char* modulePath, const char* pageMapFile,
                   bool remove);

}  // namespace qw::com

// Return codes follow the component conventions: 0 success, non-zero failure.
#define QW_MODULE(TABLE)                                                                          \
  namespace qw::com {                                                                             \
  std::atomic<long>& moduleLiveObjects() {                                                        \
    static std::atomic<long> n{0};                                                                \
    return n;                                                                                     \
  }                                                                                               \
  }                                                                                               \
  extern "C" __attribute__((visibility("default"))) int DllGetClassObject(                       \
      const char* progId, qw::com::CreateFn* out) {                                               \
    *out = qw::com::findClass(TABLE, progId);                                                     \
    return *out ? 0 : 1;                                                                          \
  }                                                                                               \
  extern "C" __attribute__((visibility("default"))) int DllRegisterServer(                       \
      const char* file, const char* path, const char* pageMap) {                                  \
    return qw::com::registerTable(TABLE, file, path, pageMap, false) ? 0 : 1;                     \
  }                                                                                               \
  extern "C" __attribute__((visibility("default"))) int DllUnregisterServer(                     \
      const char* file, const char* path, const char* pageMap) {                                  \
    return qw::com::registerTable(TABLE, file, path, pageMap, true) ? 0 : 1;                      \
  }                                                                                               \
  extern "C" __attribute__((visibility("default"))) int DllCanUnloadNow() {                      \
    return qw::com::moduleLiveObjects().load() == 0 ? 0 : 1;                                      \
  }
