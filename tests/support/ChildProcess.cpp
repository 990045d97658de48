/*
 * Starts a program with fork and execve and talks to it over two pipes. Lines go out through
 * `in_`; output bytes collect in `pending_` until ReadLine can cut a whole line from them. Wait
 * and Signal ask Running first, which reaps an ended child, keeps its exit status and sets `pid_`
 * to -1, so that a number the system may have given to another process is not signalled. The
 * destructor kills and reaps a child that is still unreaped.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <thread>

namespace borl::test {
namespace {

constexpr auto kWaitStep = std::chrono::milliseconds(10);

}  // namespace

std::filesystem::path ChildProcess::ProgramFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::vector<std::pair<std::string, std::string>>& environment,
                           const std::filesystem::path& errorFile) {
  std::string path = (ProgramFolder() / program).string();
  // Everything the child needs is made before the fork: after it, only calls that are safe there.
  std::vector<std::string> words{path};
  words.insert(words.end(), args.begin(), args.end());
  // The pointers refer into `words`, which must not change size from here on; `settings` is
  // likewise complete before `envp` points into it.
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<std::string> settings;
  for (const auto& [name, value] : environment) settings.push_back(name + "=" + value);
  std::vector<char*> envp;
  // The `=` belongs to the comparison: without it, overriding `PATH` would also remove a variable
  // whose name merely begins with `PATH`.
  auto overridden = [&](std::string_view entry) {
    for (const auto& [name, value] : environment) {
      if (entry.starts_with(name + "=")) return true;
    }
    return false;
  };
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (!overridden(*entry)) envp.push_back(*entry);
  }
  for (auto& setting : settings) envp.push_back(setting.data());
  envp.push_back(nullptr);

  int errors = -1;
  if (!errorFile.empty()) {
    errors = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (errors < 0) throw std::runtime_error("cannot write " + errorFile.string());
  }
  int toChild[2];
  int fromChild[2];
  // O_CLOEXEC keeps the pipe ends out of the new program, except for the copies that dup2 makes on
  // 0 and 1. If the child held the write end of its own input, closing `in_` would never end that
  // input.
  if (pipe2(toChild, O_CLOEXEC) != 0) {
    if (errors >= 0) close(errors);
    throw std::runtime_error("no pipe for " + program);
  }
  if (pipe2(fromChild, O_CLOEXEC) != 0) {
    close(toChild[0]);
    close(toChild[1]);
    if (errors >= 0) close(errors);
    throw std::runtime_error("no pipe for " + program);
  }
  pid_ = fork();
  if (pid_ == 0) {
    dup2(toChild[0], STDIN_FILENO);
    dup2(fromChild[1], STDOUT_FILENO);
    if (errors >= 0) dup2(errors, STDERR_FILENO);
    execve(path.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  // With the parent's copy of the write end closed, the child's exit can end the output and
  // ReadLine notices it.
  close(toChild[0]);
  close(fromChild[1]);
  if (errors >= 0) close(errors);
  if (pid_ < 0) {
    close(toChild[1]);
    close(fromChild[0]);
    throw std::runtime_error("cannot start " + program);
  }
  in_ = toChild[1];
  out_ = fromChild[0];
  // A child that dies must not kill the test with a broken pipe on the next write.
  signal(SIGPIPE, SIG_IGN);
}

ChildProcess::~ChildProcess() {
  if (in_ >= 0) close(in_);
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (out_ >= 0) close(out_);
}

void ChildProcess::WriteLine(const std::string& line) {
  std::string text = line + "\n";
  size_t sent = 0;
  while (sent < text.size()) {
    ssize_t wrote = write(in_, text.data() + sent, text.size() - sent);
    if (wrote <= 0) return;
    sent += static_cast<size_t>(wrote);
  }
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds wait) {
  auto until = std::chrono::steady_clock::now() + wait;
  while (true) {
    // One read can bring several lines: of `a\nb\n`, this call returns `a` and the next one finds
    // `b` here without reading.
    if (size_t end = pending_.find('\n'); end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return line;
    }
    // Counted anew on each pass, so output that trickles in without a newline does not stretch the
    // wait.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd poller{out_, POLLIN, 0};
    if (poll(&poller, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[1024];
    ssize_t got = read(out_, buffer, sizeof buffer);
    if (got <= 0) return std::nullopt;
    pending_.append(buffer, static_cast<size_t>(got));
  }
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds wait) {
  auto until = std::chrono::steady_clock::now() + wait;
  while (Running()) {
    if (std::chrono::steady_clock::now() >= until) return std::nullopt;
    std::this_thread::sleep_for(kWaitStep);
  }
  return status_;
}

bool ChildProcess::Running() {
  if (pid_ <= 0) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
  pid_ = -1;
  // A child killed by SIGKILL, signal 9, gives 137.
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return false;
}

void ChildProcess::Signal(int signal) {
  if (Running()) kill(pid_, signal);
}

}  // namespace borl::test
