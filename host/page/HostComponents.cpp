#include "host/page/HostComponents.h"

#include <mutex>

#include "host/db/Components.h"
#include "host/fs/Components.h"
#include "host/image/Components.h"
#include "host/mail/Components.h"
#include "host/net/Components.h"
#include "host/regex/Components.h"

namespace qw {

void registerHostComponents() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Each platform area adds its identifiers here as it lands.
    qw::db::registerComponents();
    qw::net::registerComponents();
    qw::mail::registerComponents();
    qw::regex::registerComponents();
    qw::image::registerComponents();
    qw::fs::registerComponents();
  });
}

}  // namespace qw
