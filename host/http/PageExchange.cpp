#include "host/http/PageExchange.h"

namespace qw::http {

void PageExchange::deliver(const Response& r, std::string bytes, bool final) {
  std::unique_lock lock(mu_);
  if (!started_) {
    started_ = true;
    start_.status = r.statusCode();
    start_.headers = r.headers();
    start_.streaming = !final;
    if (final) {
      bytesOut_ = bytes.size();
      start_.body = std::move(bytes);
      ended_ = true;
      cv_.notify_all();
      return;
    }
  }
  if (!gone_) {
    if (readPos_ == queued_.size()) {
      queued_.clear();
      readPos_ = 0;
    }
    queued_ += bytes;
  }
  if (final) ended_ = true;
  cv_.notify_all();
  cv_.wait(lock, [&] { return gone_ || queued_.size() - readPos_ < kMaxQueued; });
}

bool PageExchange::clientConnected() const {
  std::lock_guard lock(mu_);
  return !gone_;
}

PageExchange::Start PageExchange::waitStart() {
  std::unique_lock lock(mu_);
  cv_.wait(lock, [&] { return started_; });
  return std::move(start_);
}

ssize_t PageExchange::read(char* buf, size_t max) {
  std::unique_lock lock(mu_);
  cv_.wait(lock, [&] { return gone_ || ended_ || readPos_ < queued_.size(); });
  if (gone_) return -2;
  size_t n = std::min(max, queued_.size() - readPos_);
  if (n == 0) return -1;  // ended, all sent
  queued_.copy(buf, n, readPos_);
  readPos_ += n;
  bytesOut_ += n;
  cv_.notify_all();
  return static_cast<ssize_t>(n);
}

void PageExchange::clientGone() {
  std::lock_guard lock(mu_);
  gone_ = true;
  queued_.clear();
  readPos_ = 0;
  cv_.notify_all();
}

uint64_t PageExchange::bytesOut() const {
  std::lock_guard lock(mu_);
  return bytesOut_;
}

}  // namespace qw::http
