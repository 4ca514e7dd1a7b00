/*
 * Ties three program identifiers to factories in the shared registry, each factory call making a
 * new object, so callers can create these objects by name alone.
 */
#include "host/fs/Components.h"

#include <memory>

#include "host/com/Registry.h"
#include "host/fs/Dictionary.h"
#include "host/fs/FileSystemObject.h"
#include "host/fs/Stream.h"

namespace qw::fs {

void registerComponents() {
  auto& r = com::Registry::instance();
  r.addBuiltin("Scripting.FileSystemObject", [] { return std::make_shared<FileSystemObject>(); });
  r.addBuiltin("Scripting.Dictionary", [] { return std::make_shared<Dictionary>(); });
  r.addBuiltin("ADODB.Stream", [] { return std::make_shared<Stream>(); });
}

}  // namespace qw::fs
