#include "host/fs/RetiredFiles.h"

#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace qw::fs {

namespace {

class Closer {
 public:
  // Started on first use; lives until the process ends (its threads never
  // stop, so it is never destroyed under them).
  static Closer& instance() {
    static Closer* closer = new Closer;
    return *closer;
  }

  void retire(int fd) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (waiting_.size() < RetiredFiles::kQueued) {
        waiting_.push_back(fd);
        ready_.notify_one();
        return;
      }
    }
    ::close(fd);
  }

 private:
  Closer() {
    for (int i = 0; i < RetiredFiles::kThreads; ++i) std::thread([this] { run(); }).detach();
  }

  [[noreturn]] void run() {
    for (;;) {
      std::unique_lock<std::mutex> lock(mutex_);
      ready_.wait(lock, [this] { return !waiting_.empty(); });
      const int fd = waiting_.front();
      waiting_.pop_front();
      lock.unlock();
      ::close(fd);
    }
  }

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<int> waiting_;
};

}  // namespace

void RetiredFiles::retire(int fd) {
  if (fd >= 0) Closer::instance().retire(fd);
}

}  // namespace qw::fs
