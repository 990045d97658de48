/*
 * Lets another process drive a playthrough by command lines on standard input. Run plays frame
 * after frame and between two of them takes the input that is there, hands finished lines to
 * `handle` and writes the results to the descriptor for answers, until `quit` or the end of input.
 * The hook that the constructor installs in `play_` holds the frames to a steady pace.
 */
#include "support/CommandLoop.h"

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <thread>
#include <utility>

namespace borl::test {

CommandLoop::CommandLoop(Playthrough& play, int answers, std::string program, Clock::duration hangGuard,
                         std::function<void()> frame)
    : play_(play),
      answers_(answers),
      program_(std::move(program)),
      hangGuard_(hangGuard),
      frame_(std::move(frame)),
      next_(Clock::now()) {
  play_.beforeEachFrame = [this] {
    next_ += kFramePace;
    auto now = Clock::now();
    if (next_ > now) {
      std::this_thread::sleep_until(next_);
    } else {
      next_ = now;  // a late frame does not make the next ones rush
    }
  };
}

int CommandLoop::Run(const std::function<std::string(const std::string&)>& handle) {
  std::string pending;
  while (true) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    // A timeout of 0 keeps the frames running while no command is there.
    if (poll(&input, 1, 0) > 0) {
      char buffer[512];
      ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
      if (got <= 0) break;
      pending.append(buffer, static_cast<size_t>(got));
      size_t end = 0;
      while ((end = pending.find('\n')) != std::string::npos) {
        std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        if (line == "quit") return Finish();
        Answer(handle(line));
      }
    }
    frame_();
  }
  return Finish();
}

bool CommandLoop::Until(const std::function<bool()>& done, float seconds) {
  // Two clocks bound the wait: `seconds` run on the playthrough's own time, and the guard on
  // `Clock` ends it if that time stands still.
  double end = play_.runtime().unscaledNow() + seconds;
  auto guard = Clock::now() + hangGuard_;
  while (!done()) {
    if (play_.runtime().unscaledNow() >= end || Clock::now() > guard) return false;
    frame_();
  }
  return true;
}

void CommandLoop::Answer(const std::string& line) {
  std::string text = line + "\n";
  size_t sent = 0;
  while (sent < text.size()) {
    ssize_t wrote = write(answers_, text.data() + sent, text.size() - sent);
    if (wrote <= 0) return;
    sent += static_cast<size_t>(wrote);
  }
}

int CommandLoop::Finish() {
  for (const auto& caught : play_.Caught()) std::fprintf(stderr, "%s: caught %s\n", program_.c_str(), caught.c_str());
  return play_.Caught().empty() ? 0 : 1;
}

int RunCommandPeer(const char* program, const std::function<int(int answers)>& run) {
  // Answers keep the real output for themselves; whatever else prints to standard output lands in
  // the error stream and cannot mix with them.
  int answers = dup(STDOUT_FILENO);
  dup2(STDERR_FILENO, STDOUT_FILENO);
  try {
    return run(answers);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", program, e.what());
    return 2;
  }
}

}  // namespace borl::test
