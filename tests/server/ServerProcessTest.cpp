// The borl-server program itself: it refuses to start without a password, tells where it listens once ready,
// serves a login, and stops cleanly on a signal.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "server/ServerTest.h"

namespace borl::server::test {
namespace {

// Follows Linux's link to the running test binary, so the program is found beside it whatever the
// working directory is.
std::filesystem::path ServerProgram() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "borl-server";
}

/// A started borl-server with its output and error streams read through pipes.
struct Process {
  // -1 stands for no child. Wait sets it again once the child is reaped, so that the destructor
  // cannot kill a process that has since been given the same number.
  pid_t pid = -1;
  int out = -1;
  int err = -1;

  /// Reads `fd` until a newline or the end, at most `wait`.
  static std::string ReadLine(int fd, std::chrono::milliseconds wait) {
    std::string line;
    auto until = std::chrono::steady_clock::now() + wait;
    char c = 0;
    while (std::chrono::steady_clock::now() < until) {
      pollfd poller{fd, POLLIN, 0};
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      // At least 1 ms, because the deadline can pass after the loop's check, and a negative
      // timeout would make poll wait without end.
      if (poll(&poller, 1, static_cast<int>(std::max<int64_t>(left.count(), 1))) <= 0) break;
      // Reads a single byte at a time, so that nothing behind the newline is taken from the pipe
      // and lost to the next call.
      if (read(fd, &c, 1) != 1 || c == '\n') break;
      line += c;
    }
    return line;
  }

  /// The exit status, or -1 when the process has not ended within `wait`.
  int Wait(std::chrono::milliseconds wait) {
    auto until = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < until) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(10ms);
    }
    return -1;
  }

  // The child can still be running here when a failed ASSERT leaves the test early. The waitpid
  // after the kill keeps it from staying behind as a zombie.
  ~Process() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (out >= 0) close(out);
    if (err >= 0) close(err);
  }
};

std::unique_ptr<Process> Spawn(const std::vector<std::string>& args, const char* password) {
  int outPipe[2];
  int errPipe[2];
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return nullptr;
  auto process = std::make_unique<Process>();
  process->pid = fork();
  if (process->pid == 0) {
    dup2(outPipe[1], STDOUT_FILENO);
    dup2(errPipe[1], STDERR_FILENO);
    close(outPipe[0]);
    close(errPipe[0]);
    if (password != nullptr) {
      setenv("BORL_PASSWORD", password, 1);
    } else {
      unsetenv("BORL_PASSWORD");
    }
    std::string program = ServerProgram().string();
    std::vector<char*> argv{program.data()};
    // The argument array needs writable pointers, so the strings are copied, and the copies must
    // live until execv replaces the process.
    std::vector<std::string> copies = args;
    for (auto& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails. _exit leaves without running the exit handlers and flushing
    // the buffers that the fork copied from the test process.
    _exit(127);
  }
  // The parent must give up its write ends, or reading would not see the end of a stream after the
  // child is gone.
  close(outPipe[1]);
  close(errPipe[1]);
  process->out = outPipe[0];
  process->err = errPipe[0];
  return process;
}

TEST(ServerProcessTest, WithoutAPasswordItSaysSoInOneLineAndExits) {
  ASSERT_TRUE(std::filesystem::exists(ServerProgram()));
  auto process = Spawn({"--db", ":memory:", "--realm-port", "0", "--gate-port", "0"}, nullptr);
  ASSERT_TRUE(process);
  EXPECT_NE(process->Wait(kAnswer), 0);
  std::string line = Process::ReadLine(process->err, kAnswer);
  EXPECT_NE(line.find("BORL_PASSWORD"), std::string::npos) << line;
  EXPECT_EQ(Process::ReadLine(process->err, kQuiet), "") << "one line only";
  EXPECT_EQ(Process::ReadLine(process->out, kQuiet), "");
}

TEST(ServerProcessTest, ItTellsWhereItListensServesAndStopsOnASignal) {
  auto folder = std::filesystem::temp_directory_path() / fmt::format("borl-server-process-{}", ::getpid());
  std::filesystem::remove_all(folder);
  // The second pass opens the database that the first one left, so the stop by SIGTERM must leave
  // a file that can be used again.
  for (int signal : {SIGTERM, SIGINT}) {
    auto process = Spawn({"--db", (folder / "server.db").string(), "--realm-port", "0", "--gate-port", "0"}, kPassword);
    ASSERT_TRUE(process);
    // Both ports were asked for as 0, so their real numbers are known only from this line. Waiting
    // for it also replaces a sleep before the first connection.
    std::string ready = Process::ReadLine(process->out, kAnswer);
    std::smatch match;
    ASSERT_TRUE(std::regex_match(ready, match, std::regex(R"(realm 127\.0\.0\.1:(\d+) gate 127\.0\.0\.1:(\d+))")))
        << ready;
    asio::ip::tcp::endpoint realmAt(asio::ip::make_address("127.0.0.1"),
                                    static_cast<uint16_t>(std::stoi(match[1].str())));
    WireClient realm(realmAt);
    proto::C2R_Login login;
    login.set_rpcid(1);
    login.set_account("device");
    login.set_password(kPassword);
    realm.Send(login);
    auto answer = realm.Expect<proto::R2C_Login>();
    EXPECT_EQ(answer.error(), 0);
    EXPECT_EQ(answer.address(), "127.0.0.1:" + match[2].str());

    kill(process->pid, signal);
    // Wait reports death by a signal as 128 plus its number, so an unhandled SIGTERM, 15, would
    // give 143. A 0 means that the program caught the signal and ended by itself.
    EXPECT_EQ(process->Wait(kAnswer), 0) << "signal " << signal;
    EXPECT_TRUE(realm.ClosedWithin());
  }
  EXPECT_TRUE(std::filesystem::exists(folder / "server.db"));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace borl::server::test
