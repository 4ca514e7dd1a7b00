/*
 * Passes a page's output to its connection through one string, with the two sides taking turns:
 * deliver() appends and yields, read() drains and resumes the fiber once nothing is left.
 */
#include "host/http/PageExchange.h"

namespace qw::http {

void PageExchange::deliver(const Response& r, std::string bytes, bool final) {
  if (final) ended_ = true;
  if (!started_) {
    started_ = true;
    start_.status = r.statusCode();
    start_.headers = r.headers();
    start_.streaming = !final;
    if (final) {
      // Counted here because a buffered body never passes through read().
      bytesOut_ = bytes.size();
      start_.body = std::move(bytes);
      return;
    }
  }
  if (gone_) return;
  if (readPos_ == queued_.size()) {
    queued_.clear();
    readPos_ = 0;
  }
  queued_ += bytes;
  // Back to the connection until it wants more.
  if (!final && fiber_.running()) fiber_.yield();
}

PageExchange::Start PageExchange::start() {
  fiber_.resume();
  if (!started_) {  // the page sent nothing at all
    started_ = true;
    start_.status = 500;
  }
  return std::move(start_);
}

ssize_t PageExchange::read(char* buf, size_t max) {
  while (!gone_ && readPos_ == queued_.size() && !ended_) fiber_.resume();
  if (gone_) return -2;
  size_t n = std::min(max, queued_.size() - readPos_);
  if (n == 0) return -1;  // ended, all sent
  queued_.copy(buf, n, readPos_);
  readPos_ += n;
  bytesOut_ += n;
  return static_cast<ssize_t>(n);
}

void PageExchange::clientGone() {
  // Set before the fiber is resumed, so that deliver() returns without queuing or yielding.
  gone_ = true;
  queued_.clear();
  readPos_ = 0;
  while (!fiber_.done()) fiber_.resume();
}

}  // namespace qw::http
