// PageExchange: the hand-over between a page and the connection that sends
// its answer. The page runs in a PageFiber on the connection's own thread.
//
// start() runs the page until it either ends (the whole answer is known: it
// is sent buffered, with its final headers) or flushes for the first time
// (it is sent chunked with the headers as they stood). Each later part is
// produced on demand: read() resumes the page until its next flush or its
// end. When the client goes, clientGone() makes IsClientConnected false and
// runs the page to its end with every later part dropped.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>

#include "host/http/PageFiber.h"
#include "host/page/Response.h"

namespace qw::http {

class PageExchange : public ResponseSink {
 public:
  struct Start {
    int status = 200;
    Response::HeaderList headers;
    bool streaming = false;
    std::string body;  // the whole body when not streaming
  };

  explicit PageExchange(std::function<void()> page) : fiber_(std::move(page)) {}

  void deliver(const Response& r, std::string bytes, bool final) override;
  bool clientConnected() const override { return !gone_; }

  Start start();
  // Copies up to `max` bytes, running the page for more when none are
  // queued. Returns the count, -1 at the end of the answer, -2 when the
  // client has gone.
  ssize_t read(char* buf, size_t max);
  void clientGone();
  uint64_t bytesOut() const { return bytesOut_; }

 private:
  PageFiber fiber_;
  bool started_ = false;
  bool ended_ = false;
  bool gone_ = false;
  Start start_;
  std::string queued_;
  size_t readPos_ = 0;
  uint64_t bytesOut_ = 0;
};

}  // namespace qw::http
