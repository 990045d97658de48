// A program of the build started beside the test, in a process of its own, with its standard input and output on
// pipes: the test writes command lines and reads answer lines, each read bounded by a wait on the wall clock. The
// process is killed and reaped when the object goes, so that a failed test leaves nothing running.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace borl::test {

class ChildProcess {
 public:
  /// The folder of the running test program, where the build puts its other programs.
  static std::filesystem::path ProgramFolder();

  /// Starts `program` of that folder with `args` and, besides the test's environment, `environment`. Throws
  /// std::runtime_error when it cannot be started. Its error stream goes to `errorFile` (appended to), or stays the
  /// test's when that is empty, to be read in the log.
  ChildProcess(const std::string& program, const std::vector<std::string>& args,
               const std::vector<std::pair<std::string, std::string>>& environment = {},
               const std::filesystem::path& errorFile = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  /// Writes `line` and a newline to the program's input.
  void WriteLine(const std::string& line);
  /// The next line of the program's output, without its newline; nothing when none came within `wait` or the
  /// output ended.
  std::optional<std::string> ReadLine(std::chrono::milliseconds wait);
  /// The exit status once it has ended within `wait` (128 + the signal for a killed one), else nothing. Also the
  /// status of one that has ended before.
  std::optional<int> Wait(std::chrono::milliseconds wait);
  /// Whether it has not ended yet.
  bool Running();
  /// Sends it `signal` (SIGKILL, SIGTERM, SIGSTOP...); nothing once it has ended.
  void Signal(int signal);
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  std::optional<int> status_;
  std::string pending_;
};

}  // namespace borl::test
