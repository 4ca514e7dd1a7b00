/*
 * Runs queued tasks on threads that submit() adds on demand and that stay until destruction, with
 * all state guarded by mu_.
 */
#include "host/http/WorkerPool.h"

namespace qw::http {

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mu_);
    stopping_ = true;
  }
  cv_.notify_all();
  for (auto& t : threads_) t.join();
}

void WorkerPool::submit(std::function<void()> task) {
  std::lock_guard lock(mu_);
  tasks_.push_back(std::move(task));
  // A notified thread counts as idle until it wakes, so idle_ is compared with the queue length:
  // one idle thread and two queued tasks start another.
  if (idle_ < tasks_.size()) {
    threads_.emplace_back([this] { work(); });
  } else {
    cv_.notify_one();
  }
}

void WorkerPool::work() {
  std::unique_lock lock(mu_);
  for (;;) {
    ++idle_;
    cv_.wait(lock, [&] { return stopping_ || !tasks_.empty(); });
    --idle_;
    if (tasks_.empty()) return;  // stopping, nothing left
    auto task = std::move(tasks_.front());
    tasks_.pop_front();
    lock.unlock();
    task();
    // Destroys what the task captured before the lock is taken again.
    task = nullptr;
    lock.lock();
  }
}

}  // namespace qw::http
