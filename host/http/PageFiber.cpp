#include "host/http/PageFiber.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace qw::http {

namespace {

size_t pageSize() {
  static const size_t n = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return n;
}

// Stacks of ended fibers, reused by the next page on the same thread.
struct StackCache {
  std::vector<void*> free;
  ~StackCache() {
    for (void* s : free) munmap(s, PageFiber::kStackBytes + pageSize());
  }
};
thread_local StackCache stackCache;

void* takeStack() {
  if (!stackCache.free.empty()) {
    void* s = stackCache.free.back();
    stackCache.free.pop_back();
    return s;
  }
  size_t total = PageFiber::kStackBytes + pageSize();
  void* s = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK,
                 -1, 0);
  if (s == MAP_FAILED) std::abort();
  mprotect(s, pageSize(), PROT_NONE);  // the guard below the stack
  return s;
}

void giveStack(void* s) {
  if (stackCache.free.size() < 2) {
    stackCache.free.push_back(s);
  } else {
    munmap(s, PageFiber::kStackBytes + pageSize());
  }
}

}  // namespace

PageFiber::PageFiber(std::function<void()> body) : body_(std::move(body)) {}

PageFiber::~PageFiber() {
  // A fiber is only destroyed once it has ended or never started: its stack
  // holds no live frames.
  if (stack_) giveStack(stack_);
}

void PageFiber::trampoline(unsigned lo, unsigned hi) {
  auto* self = reinterpret_cast<PageFiber*>((static_cast<uintptr_t>(hi) << 32) | lo);
  try {
    self->body_();
  } catch (...) {
    // Nothing may unwind past the fiber's first frame; the page runner has
    // already answered any failure of the page itself.
  }
  self->done_ = true;
  self->running_ = false;
  swapcontext(&self->self_, &self->caller_);
}

bool PageFiber::resume() {
  if (done_) return true;
  if (!started_) {
    started_ = true;
    stack_ = takeStack();
    getcontext(&self_);
    self_.uc_stack.ss_sp = static_cast<char*>(stack_) + pageSize();
    self_.uc_stack.ss_size = kStackBytes;
    self_.uc_link = nullptr;
    auto p = reinterpret_cast<uintptr_t>(this);
    makecontext(&self_, reinterpret_cast<void (*)()>(&PageFiber::trampoline), 2,
                static_cast<unsigned>(p & 0xFFFFFFFFu), static_cast<unsigned>(p >> 32));
  }
  running_ = true;
  swapcontext(&caller_, &self_);
  running_ = false;
  return done_;
}

void PageFiber::yield() {
  running_ = false;
  swapcontext(&self_, &caller_);
  running_ = true;
}

}  // namespace qw::http
