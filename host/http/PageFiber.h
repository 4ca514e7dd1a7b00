// PageFiber: runs a page on its own stack on the connection's thread, so a
// page that flushes can hand its first part to the connection and carry on
// later, with no second thread and no hand-over between threads.
//
// resume() runs the body until it calls yield() or returns; yield() goes
// back to the resume() caller. The body must not let an exception escape
// (the page runner catches everything). A fiber is resumed by one thread at
// a time. Stacks are mapped with a guard page and kept per thread for the
// next page.
#pragma once

#include <ucontext.h>

#include <cstddef>
#include <functional>

namespace qw::http {

class PageFiber {
 public:
  explicit PageFiber(std::function<void()> body);
  ~PageFiber();
  PageFiber(const PageFiber&) = delete;
  PageFiber& operator=(const PageFiber&) = delete;

  // Runs until the body yields or ends; true once it has ended.
  bool resume();
  void yield();
  bool done() const { return done_; }
  // True while the calling code runs inside this fiber.
  bool running() const { return running_; }

  static constexpr size_t kStackBytes = 8u << 20;

 private:
  static void trampoline(unsigned lo, unsigned hi);

  std::function<void()> body_;
  // The resume() caller's stack and each side's fake stack, kept for the
  // address checker's stack switch notes; unused in normal builds.
  const void* callerStack_ = nullptr;
  size_t callerStackBytes_ = 0;
  void* callerFakeStack_ = nullptr;
  void* fiberFakeStack_ = nullptr;
  // The race checker's handles for this fiber and for whoever resumed it
  // last; null in normal builds.
  void* raceFiber_ = nullptr;
  void* callerRaceFiber_ = nullptr;
  ucontext_t caller_{};
  ucontext_t self_{};
  void* stack_ = nullptr;
  bool started_ = false;
  bool done_ = false;
  bool running_ = false;
};

}  // namespace qw::http
