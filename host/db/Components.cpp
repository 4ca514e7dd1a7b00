/*
 * Gives the shared registry a factory for each identifier; every call of a factory builds a new
 * object.
 */
#include "host/db/Components.h"

#include "host/com/Registry.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"

namespace qw::db {

void registerComponents() {
  auto& r = com::Registry::instance();
  r.addBuiltin("ADODB.Connection", [] { return std::make_shared<Connection>(); });
  r.addBuiltin("ADODB.Recordset", [] { return std::make_shared<Recordset>(); });
}

}  // namespace qw::db
