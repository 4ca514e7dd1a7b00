// ChildProcess: a program the tests start (the server, the browser driver),
// with its standard output and error going to one log file.
//
// The child gets the test's environment with the given variables changed
// (an empty value removes a variable). The destructor stops a child that is
// still running: SIGTERM, then SIGKILL if it has not gone after a grace
// period, so no test leaves a process behind.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qw::test {

using EnvChanges = std::vector<std::pair<std::string, std::string>>;

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts `argv` (argv[0] a path); false with `error` set when it cannot.
  bool start(const std::vector<std::string>& argv, const EnvChanges& env,
             const std::filesystem::path& logFile, std::string& error);
  bool running();
  // Waits for the end; the exit status (128 + signal when killed).
  int wait();
  // SIGTERM, then SIGKILL after `grace`. Returns the exit status, or -1 when
  // nothing was running.
  int stop(std::chrono::milliseconds grace = std::chrono::seconds(10));
  pid_t pid() const { return pid_; }

  // Runs `argv` to its end: the exit status, or -1 when it cannot start.
  static int run(const std::vector<std::string>& argv, const EnvChanges& env,
                 const std::filesystem::path& logFile, std::string& error);
  // The file's text ("" when missing).
  static std::string readFile(const std::filesystem::path& file);
  // Finds a program on PATH; nullopt when absent.
  static std::optional<std::filesystem::path> findOnPath(const std::string& name);

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

}  // namespace qw::test
