#include "server/Init.h"

namespace qw::server {

int initInstallation(const InitOptions&, std::ostream&, std::ostream& err) {
  err << "init is not built yet\n";
  return 1;
}

}  // namespace qw::server
