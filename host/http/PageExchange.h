// PageExchange: the hand-over between a page running on a worker thread and
// the connection that sends its answer.
//
// The connection waits in waitStart() until the page either ends (the whole
// answer is known: sent buffered, with its final headers) or flushes for
// the first time (sent chunked with the headers as they stood; read()
// then hands over each later part and blocks until there is one). When the
// client goes, clientGone() makes IsClientConnected false and later parts
// are dropped. A page that produces faster than the client reads waits
// while more than a few megabytes are queued.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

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

  void deliver(const Response& r, std::string bytes, bool final) override;
  bool clientConnected() const override;

  Start waitStart();
  // Copies up to `max` bytes; blocks until there are some. Returns the
  // count, -1 at the end of the answer, -2 when the client has gone.
  ssize_t read(char* buf, size_t max);
  void clientGone();
  uint64_t bytesOut() const;

 private:
  static constexpr size_t kMaxQueued = 4u << 20;

  mutable std::mutex mu_;
  std::condition_variable cv_;
  bool started_ = false;
  bool ended_ = false;
  bool gone_ = false;
  Start start_;
  std::string queued_;
  size_t readPos_ = 0;
  uint64_t bytesOut_ = 0;
};

}  // namespace qw::http
