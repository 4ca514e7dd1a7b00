#include "host/http/PageFiber.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define QW_FIBER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QW_FIBER_ASAN 1
#endif
#endif
#ifdef QW_FIBER_ASAN
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

#if defined(__SANITIZE_THREAD__)
#define QW_FIBER_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QW_FIBER_TSAN 1
#endif
#endif
#ifdef QW_FIBER_TSAN
#include <sanitizer/tsan_interface.h>
#endif

namespace qw::http {

namespace {

// The address checker tracks one stack per thread: every switch between the
// caller's stack and the fiber's is announced before and confirmed after, or
// it cannot clear the frames an exception unwinds on the fiber's stack and
// may report sound accesses later. A null fake-stack slot on the way out
// tells it the fiber is ending. Both compile to nothing in normal builds.
void startSwitch([[maybe_unused]] void** fakeStack, [[maybe_unused]] const void* bottom,
                 [[maybe_unused]] size_t bytes) {
#ifdef QW_FIBER_ASAN
  __sanitizer_start_switch_fiber(fakeStack, bottom, bytes);
#endif
}

void finishSwitch([[maybe_unused]] void* fakeStack, [[maybe_unused]] const void** oldBottom,
                  [[maybe_unused]] size_t* oldBytes) {
#ifdef QW_FIBER_ASAN
  __sanitizer_finish_switch_fiber(fakeStack, oldBottom, oldBytes);
#endif
}

// The race checker keeps its own shadow state per stack: it must be told
// which of its fibers runs next before each swap, or it sees the fiber's
// frames as the thread's own and reports nonsense. The switch also orders
// the fiber's work after what the resuming thread did before.
void* currentRaceFiber() {
#ifdef QW_FIBER_TSAN
  return __tsan_get_current_fiber();
#else
  return nullptr;
#endif
}

void* newRaceFiber() {
#ifdef QW_FIBER_TSAN
  return __tsan_create_fiber(0);
#else
  return nullptr;
#endif
}

void switchRaceFiber([[maybe_unused]] void* fiber) {
#ifdef QW_FIBER_TSAN
  __tsan_switch_to_fiber(fiber, 0);
#endif
}

void dropRaceFiber([[maybe_unused]] void* fiber) {
#ifdef QW_FIBER_TSAN
  if (fiber) __tsan_destroy_fiber(fiber);
#endif
}

// A reused stack still carries the poisoned red zones of the last page's
// frames; clear them so the next page starts on clean memory.
void cleanStack([[maybe_unused]] void* usable) {
#ifdef QW_FIBER_ASAN
  ASAN_UNPOISON_MEMORY_REGION(usable, PageFiber::kStackBytes);
#endif
}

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
  dropRaceFiber(raceFiber_);
  if (stack_) giveStack(stack_);
}

void PageFiber::trampoline(unsigned lo, unsigned hi) {
  auto* self = reinterpret_cast<PageFiber*>((static_cast<uintptr_t>(hi) << 32) | lo);
  finishSwitch(nullptr, &self->callerStack_, &self->callerStackBytes_);
  try {
    self->body_();
  } catch (...) {
    // Nothing may unwind past the fiber's first frame; the page runner has
    // already answered any failure of the page itself.
  }
  self->done_ = true;
  self->running_ = false;
  startSwitch(nullptr, self->callerStack_, self->callerStackBytes_);
  switchRaceFiber(self->callerRaceFiber_);
  swapcontext(&self->self_, &self->caller_);
}

bool PageFiber::resume() {
  if (done_) return true;
  if (!started_) {
    started_ = true;
    stack_ = takeStack();
    cleanStack(static_cast<char*>(stack_) + pageSize());
    getcontext(&self_);
    self_.uc_stack.ss_sp = static_cast<char*>(stack_) + pageSize();
    self_.uc_stack.ss_size = kStackBytes;
    self_.uc_link = nullptr;
    auto p = reinterpret_cast<uintptr_t>(this);
    makecontext(&self_, reinterpret_cast<void (*)()>(&PageFiber::trampoline), 2,
                static_cast<unsigned>(p & 0xFFFFFFFFu), static_cast<unsigned>(p >> 32));
    raceFiber_ = newRaceFiber();
  }
  running_ = true;
  callerRaceFiber_ = currentRaceFiber();
  startSwitch(&callerFakeStack_, static_cast<char*>(stack_) + pageSize(), kStackBytes);
  switchRaceFiber(raceFiber_);
  swapcontext(&caller_, &self_);
  finishSwitch(callerFakeStack_, nullptr, nullptr);
  running_ = false;
  return done_;
}

void PageFiber::yield() {
  running_ = false;
  startSwitch(&fiberFakeStack_, callerStack_, callerStackBytes_);
  switchRaceFiber(callerRaceFiber_);
  swapcontext(&self_, &caller_);
  // The next resume() may come from another frame or thread: take its stack.
  finishSwitch(fiberFakeStack_, &callerStack_, &callerStackBytes_);
  running_ = true;
}

}  // namespace qw::http
