// ClientSettings: the process-wide limits of outgoing network requests.
//
// One set for the whole process, read at the start of every request (a
// change applies to the requests that start after it). The server fills it
// from its settings file at start-up; tests shrink the timeouts. A request
// never waits forever: both timeouts are always in force.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace qw::net {

struct ClientSettings {
  std::chrono::milliseconds connectTimeout{15000};  // resolving and connecting
  std::chrono::milliseconds totalTimeout{60000};    // the whole request, redirects included
  size_t maxBodyBytes = 20u * 1024 * 1024;          // decoded response body
  std::string userAgent = "Mozilla/5.0 (compatible; qwcms/1.0)";

  static ClientSettings get();
  static void set(const ClientSettings& s);
};

}  // namespace qw::net
