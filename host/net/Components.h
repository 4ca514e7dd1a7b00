// Registers the HTTP client object under the identifiers page code uses:
// "Microsoft.XMLHTTP", "MSXML2.XMLHTTP" and "MSXML2.ServerXMLHTTP".
#pragma once

namespace qw::net {

void registerComponents();

}  // namespace qw::net
