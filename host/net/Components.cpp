/*
 * Binds one factory to three identifiers in the component registry; each call of the factory makes
 * a separate HttpClient.
 */
#include "host/net/Components.h"

#include <memory>

#include "host/com/Registry.h"
#include "host/net/HttpClient.h"

namespace qw::net {

void registerComponents() {
  auto make = [] { return ObjectRef(std::make_shared<HttpClient>()); };
  auto& reg = com::Registry::instance();
  for (const char* id : {"Microsoft.XMLHTTP", "MSXML2.XMLHTTP", "MSXML2.ServerXMLHTTP"}) reg.addBuiltin(id, make);
}

}  // namespace qw::net
