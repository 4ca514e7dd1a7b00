/*
 * Gives the registry a factory that makes a new RegExp object per call.
 */
#include "host/regex/Components.h"

#include "host/com/Registry.h"
#include "host/regex/RegExp.h"

namespace qw::regex {

void registerComponents() {
  com::Registry::instance().addBuiltin("VBScript.RegExp", [] { return std::make_shared<RegExp>(); });
}

}  // namespace qw::regex
