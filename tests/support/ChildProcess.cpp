/*
 * Starts a program with posix_spawn, polls or waits for it, and ends it together with its process
 * group. pid_ is -1 while there is no child, and status_ holds the decoded exit status once
 * waitpid has collected it. Both running and wait can collect it; after that they answer from
 * status_, since a child can be reaped just once. stop uses both and then clears pid_, so a second
 * stop, or the destructor after it, does nothing.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

extern char** environ;

namespace qw::test {

namespace {

// An exit code of 3 stays 3; death by SIGKILL (9) gives 137.
int decodeStatus(int raw) {
  if (WIFEXITED(raw)) return WEXITSTATUS(raw);
  if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
  return -1;
}

std::vector<std::string> environmentWith(const EnvChanges& changes) {
  std::map<std::string, std::string> vars;
  std::vector<std::string> order;
  // Splitting at the first "=" keeps any later ones in the value: A=b=c is the variable A with the
  // value b=c.
  for (char** e = environ; *e; ++e) {
    std::string kv = *e;
    size_t eq = kv.find('=');
    if (eq == std::string::npos) continue;
    vars[kv.substr(0, eq)] = kv.substr(eq + 1);
  }
  for (const auto& [k, v] : changes) {
    if (v.empty())
      vars.erase(k);
    else
      vars[k] = v;
  }
  std::vector<std::string> out;
  for (const auto& [k, v] : vars) out.push_back(k + "=" + v);
  return out;
}

// The pointers lead into the strings' own buffers, so `strings` must outlive the result and stay
// unchanged. The null at the end is how posix_spawn finds the end of each array.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> p;
  for (auto& s : strings) p.push_back(s.data());
  p.push_back(nullptr);
  return p;
}

}  // namespace

ChildProcess::~ChildProcess() { stop(); }

bool ChildProcess::start(const std::vector<std::string>& argv, const EnvChanges& env,
                         const std::filesystem::path& logFile, std::string& error) {
  if (argv.empty()) {
    error = "no program to start";
    return false;
  }
  std::vector<std::string> args = argv, envs = environmentWith(env);
  auto argp = pointers(args), envp = pointers(envs);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  // File actions run in the order added: descriptor 1 must already be the log before 2 is made a
  // copy of it.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  // Its own process group, so that stopping it reaches what it starts too
  // (the browser the driver launches).
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  // Group 0 means a new group whose id is the child's pid, which is why stop can signal -pid_.
  posix_spawnattr_setpgroup(&attr, 0);
  int rc = posix_spawn(&pid_, args[0].c_str(), &actions, &attr, argp.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  // posix_spawn returns the error number itself, so the message is made from rc and not from
  // errno.
  if (rc != 0) {
    pid_ = -1;
    error = "cannot start " + args[0] + ": " + std::strerror(rc);
    return false;
  }
  status_.reset();
  return true;
}

bool ChildProcess::running() {
  if (pid_ < 0 || status_) return false;
  int raw = 0;
  pid_t r = waitpid(pid_, &raw, WNOHANG);
  if (r == pid_) status_ = decodeStatus(raw);
  return !status_;
}

int ChildProcess::wait() {
  if (pid_ < 0) return -1;
  if (!status_) {
    int raw = 0;
    // A signal that interrupts the wait is no end of the child, so the call is repeated.
    while (waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
    }
    status_ = decodeStatus(raw);
  }
  return *status_;
}

int ChildProcess::stop(std::chrono::milliseconds grace) {
  if (pid_ < 0) return -1;
  if (running()) {
    ::kill(-pid_, SIGTERM);
    auto deadline = std::chrono::steady_clock::now() + grace;
    while (running() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (running()) ::kill(-pid_, SIGKILL);
  }
  // Returns at once if running has already collected the status; otherwise it blocks until the
  // SIGKILL has taken effect.
  int status = wait();
  // Whatever the child left in its group goes with it.
  ::kill(-pid_, SIGKILL);
  pid_ = -1;
  return status;
}

int ChildProcess::run(const std::vector<std::string>& argv, const EnvChanges& env,
                      const std::filesystem::path& logFile, std::string& error) {
  ChildProcess p;
  if (!p.start(argv, env, logFile, error)) return -1;
  int status = p.wait();
  // The child is already reaped, so the destructor must find nothing to stop.
  p.pid_ = -1;
  return status;
}

std::string ChildProcess::readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::optional<std::filesystem::path> ChildProcess::findOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/local/bin:/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (dir.empty()) continue;
    std::filesystem::path candidate = std::filesystem::path(dir) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

}  // namespace qw::test
