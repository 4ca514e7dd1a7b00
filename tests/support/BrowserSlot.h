// BrowserSlot: one of the machine's places for a running browser, so that
// browser tests started side by side (one ctest run with many jobs, or
// several runs at once) run no more browsers than the machine holds; the
// others wait for a place before their browser starts.
//
// The places are the files /tmp/qwcms-browser-slots/<n>.lock, a place held
// by an exclusive flock on its file for the slot's life (the lock goes with
// the process, however it ends; no child inherits it). The machine holds
// half as many browsers as it has processors, and no more than one per GiB
// of available memory, at least one.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace qw::test {

class BrowserSlot {
 public:
  // Waits up to `wait` for a free place; nullptr with `why` set when none
  // became free in time or the lock files cannot be made.
  static std::unique_ptr<BrowserSlot> take(std::chrono::milliseconds wait, std::string& why);
  // The same among `places` places in `folder` (made when missing).
  static std::unique_ptr<BrowserSlot> takeFrom(const std::filesystem::path& folder, int places,
                                               std::chrono::milliseconds wait, std::string& why);
  // How many places the machine holds now.
  static int capacity();
  ~BrowserSlot();
  BrowserSlot(const BrowserSlot&) = delete;
  BrowserSlot& operator=(const BrowserSlot&) = delete;

 private:
  explicit BrowserSlot(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace qw::test
