#include "host/fs/WriteBehind.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <filesystem>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/core/Error.h"

namespace qw::fs {

namespace {

// The name a file is waited for by: its path with "." and ".." and
// doubled separators taken out, so that two spellings of one path wait for
// each other.
std::string keyOf(const std::string& path) { return std::filesystem::path(path).lexically_normal().string(); }

// True on the background thread: a `done` that writes a file does not wait
// for itself.
thread_local bool onWorker = false;

class Committer {
 public:
  // Started on first use; lives until the process ends (its thread never
  // stops, so it is never destroyed under it).
  static Committer& instance() {
    static Committer* committer = new Committer;
    return *committer;
  }

  void commit(AtomicFile file, std::string owner, WriteBehind::Done done) {
    std::string key = keyOf(file.target());
    std::unique_lock lock(mutex_);
    room_.wait(lock, [this] { return waiting_.size() < WriteBehind::kPending; });
    ++unsettled_[key];
    waiting_.push_back({std::move(file), std::move(key), std::move(owner), std::move(done)});
    ready_.notify_one();
  }

  // Waits until nothing handed over is pending (`target` empty) or nothing
  // for `target`.
  void settle(const std::string& target) {
    if (onWorker) return;
    std::unique_lock lock(mutex_);
    if (unsettled_.empty()) return;
    lock.unlock();
    const std::string key = target.empty() ? target : keyOf(target);
    lock.lock();
    settled_.wait(lock, [&] { return key.empty() ? unsettled_.empty() : !unsettled_.contains(key); });
  }

  void report(const std::string& owner) {
    std::exception_ptr first;
    {
      std::lock_guard lock(mutex_);
      for (auto it = failures_.begin(); it != failures_.end();) {
        if (it->first != owner) {
          ++it;
          continue;
        }
        if (!first) first = it->second;
        it = failures_.erase(it);
      }
    }
    if (first) std::rethrow_exception(first);
  }

 private:
  struct Handed {
    AtomicFile file;
    std::string key;  // the file's name, as keyOf() gives it
    std::string owner;
    WriteBehind::Done done;
  };

  Committer() {
    std::thread([this] {
      onWorker = true;
      run();
    }).detach();
  }

  [[noreturn]] void run() {
    for (;;) {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [this] { return !waiting_.empty(); });
      Handed h = std::move(waiting_.front());
      waiting_.pop_front();
      room_.notify_one();
      lock.unlock();
      std::exception_ptr failed;
      FileMark mark;
      try {
        mark = h.file.commit();
      } catch (...) {
        failed = std::current_exception();
      }
      if (h.done) {
        try {
          h.done(failed ? nullptr : &mark);
        } catch (...) {
        }
      }
      lock.lock();
      if (failed) {
        if (failures_.size() >= WriteBehind::kFailures) failures_.erase(failures_.begin());
        failures_.emplace_back(std::move(h.owner), failed);
      }
      if (auto it = unsettled_.find(h.key); --it->second == 0) unsettled_.erase(it);
      settled_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable ready_, room_, settled_;
  std::deque<Handed> waiting_;
  // The files handed over and not yet committed or failed, by name.
  std::unordered_map<std::string, size_t> unsettled_;
  std::vector<std::pair<std::string, std::exception_ptr>> failures_;
};

// Set once a file was handed over: before, there is nothing to wait for and
// no thread is started.
std::atomic<bool> started{false};

}  // namespace

void WriteBehind::commit(AtomicFile file, std::string owner, Done done) {
  if (!file.open()) raise(err::General, "the file handed over is not open for writing", "WriteBehind");
  Committer& c = Committer::instance();
  started.store(true, std::memory_order_release);
  c.commit(std::move(file), std::move(owner), std::move(done));
}

void WriteBehind::settle() {
  if (started.load(std::memory_order_acquire)) Committer::instance().settle("");
}

void WriteBehind::settle(const std::string& path) {
  if (!path.empty() && started.load(std::memory_order_acquire)) Committer::instance().settle(path);
}

void WriteBehind::report(const std::string& owner) {
  if (started.load(std::memory_order_acquire)) Committer::instance().report(owner);
}

void WriteBehind::finish(const std::string& owner) {
  settle();
  report(owner);
}

}  // namespace qw::fs
