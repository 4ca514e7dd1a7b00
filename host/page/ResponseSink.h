// ResponseSink: where a Response sends its parts. The HTTP front hands the
// parts to the connection; the test harness keeps them.
//
// deliver() is called on the page's thread: first when the page flushes (or
// ends) with the headers as they then stand, then once per later flush, the
// last time with `final` set. The bytes are already encoded.
#pragma once

#include <string>

namespace qw {

class Response;

class ResponseSink {
 public:
  virtual ~ResponseSink() = default;
  virtual void deliver(const Response& r, std::string bytes, bool final) = 0;
  virtual bool clientConnected() const = 0;
};

}  // namespace qw
