/*
 * Limits concurrent browsers across processes through advisory locks on numbered files. A caller's
 * wait becomes a deadline, and each polling round tries the files in order until one lock is won.
 * The slot then owns that descriptor, and closing it gives the place back.
 */
#include "tests/support/BrowserSlot.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <thread>

namespace qw::test {

namespace {

const char* const kFolder = "/tmp/qwcms-browser-slots";
constexpr long long kMemoryPerBrowser = 1LL << 30;
constexpr auto kPoll = std::chrono::milliseconds(200);

long long availableMemory() {
  std::ifstream in("/proc/meminfo");
  std::string name;
  long long kib = 0;
  std::string unit;
  while (in >> name >> kib >> unit)
    if (name == "MemAvailable:") return kib * 1024;
  return -1;  // unknown: the processors alone decide
}

}  // namespace

// With 8 processors and 2.5 GiB available, min(4, 2) gives 2; a single processor gives 1 / 2 = 0,
// raised to 1.
int BrowserSlot::capacity() {
  const long cpus = std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN));
  long long n = cpus / 2;
  if (const long long mem = availableMemory(); mem >= 0) n = std::min(n, mem / kMemoryPerBrowser);
  return static_cast<int>(std::max(1LL, n));
}

std::unique_ptr<BrowserSlot> BrowserSlot::take(std::chrono::milliseconds wait, std::string& why) {
  // Anyone's tests share the places: the folder is open to all, as /tmp is.
  if (::mkdir(kFolder, 01777) == 0) ::chmod(kFolder, 01777);
  return takeFrom(kFolder, -1, wait, why);
}

std::unique_ptr<BrowserSlot> BrowserSlot::takeFrom(const std::filesystem::path& folder, int places,
                                                   std::chrono::milliseconds wait, std::string& why) {
  // The error is not checked here: a folder that could not be made shows up as the failing open
  // below.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    // The machine's count is read anew at each round: memory comes and goes.
    const int count = places < 0 ? capacity() : places;
    for (int i = 0; i < count; ++i) {
      const std::string file = (folder / (std::to_string(i) + ".lock")).string();
      const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
      if (fd < 0) {
        why = "cannot open the browser slot " + file + ": " + std::strerror(errno);
        return nullptr;
      }
      ::fchmod(fd, 0666);
      // flock belongs to the open file description, so two slots within one process exclude each
      // other too.
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return std::unique_ptr<BrowserSlot>(new BrowserSlot(fd));
      ::close(fd);
    }
    // Checked after a full round, so even a zero wait tries each place once.
    if (std::chrono::steady_clock::now() >= deadline) {
      why = "no browser slot of " + std::to_string(count) + " became free in time: the machine runs as many browsers as it holds";
      return nullptr;
    }
    std::this_thread::sleep_for(kPoll);
  }
}

// The file stays: unlinking it would let a newcomer lock a fresh file of the same name.
BrowserSlot::~BrowserSlot() { ::close(fd_); }

}  // namespace qw::test
