// CookieJar: the one cookie store of all outgoing HTTP requests.
//
// Cookies are kept per remote host for the life of the process, so a
// collector that logs in with a POST carries the session on every later
// fetch, whichever client object makes it. The store is a libcurl share
// handle guarded by a mutex; attach() joins a transfer to it. Internal to
// the host library.
#pragma once

#include <curl/curl.h>

namespace qw::net {

class CookieJar {
 public:
  // Makes the transfer read and write the shared store.
  static void attach(CURL* easy);
  // Forgets every cookie (tests, and an administrator's reset).
  static void clear();
};

}  // namespace qw::net
