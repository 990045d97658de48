/*
 * Exercises the process-wide logger through its three outputs: sinks, the console and a rotating
 * file. Console output is observed by swapping the standard error descriptor for a file and
 * reading that file back. The level and the open log file are shared by the whole process, so a
 * test that changes them puts them back before it ends.
 */
#include "engine/system/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "support/EngineTest.h"

namespace {

using borl::test::TempDir;
using engine::LogLevel;

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Points the process's standard error at a file while it lives.
class CapturedConsole {
 public:
  // Flushing first sends text already buffered to the old target. Closing out afterwards drops
  // only the extra descriptor, since STDERR_FILENO still refers to the file after dup2.
  explicit CapturedConsole(const std::filesystem::path& file) : path_(file) {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    FILE* out = std::fopen(file.c_str(), "w");
    ::dup2(::fileno(out), STDERR_FILENO);
    std::fclose(out);
  }
  ~CapturedConsole() { Restore(); }
  std::string Text() {
    Restore();
    return ReadText(path_);
  }

 private:
  // Runs once at most: saved_ drops to -1, so the destructor does nothing after Text() has already
  // restored the console.
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
  }
  std::filesystem::path path_;
  int saved_ = -1;
};

TEST(Log, SinksReceiveEveryLevelUntilRemoved) {
  std::vector<std::pair<LogLevel, std::string>> lines;
  int id = engine::log::AddSink([&](LogLevel level, std::string_view line) { lines.emplace_back(level, line); });
  engine::log::SetLevel(LogLevel::Warn);
  // Debug is below Warn, yet the sink is expected to receive it: the level does not filter sinks.
  engine::log::Debug("debug {}", 1);
  engine::log::Error("error {}", 2);
  engine::log::RemoveSink(id);
  engine::log::Error("not captured");
  engine::log::SetLevel(LogLevel::Info);
  EXPECT_EQ(lines, (std::vector<std::pair<LogLevel, std::string>>{{LogLevel::Debug, "debug 1"},
                                                                  {LogLevel::Error, "error 2"}}));
}

TEST(Log, WithAFileTheConsoleShowsOnlyConsoleLines) {
  TempDir dir;
  std::string console;
  {
    CapturedConsole captured(dir.path() / "console.txt");
    engine::log::Info("before the file");
    engine::log::OpenLogFile(dir.path().string());
    engine::log::Info("into the file");
    engine::log::Debug("below the level");
    engine::log::Console("the player sees this");
    engine::log::CloseLogFile();
    console = captured.Text();
  }
  std::string file = ReadText(dir.path() / engine::log::kFileName);
  EXPECT_NE(console.find("before the file"), std::string::npos);
  EXPECT_NE(console.find("the player sees this"), std::string::npos);
  EXPECT_EQ(console.find("into the file"), std::string::npos);
  EXPECT_NE(file.find("into the file"), std::string::npos);
  EXPECT_NE(file.find("the player sees this"), std::string::npos);
  EXPECT_EQ(file.find("below the level"), std::string::npos);
  EXPECT_EQ(file.find("before the file"), std::string::npos);
}

TEST(Log, TheFileRotates) {
  TempDir dir;
  engine::log::OpenLogFile(dir.path().string());
  const std::string line(1000, 'r');
  // The loop stops only once the message text alone has passed kFileBytes, so at least one
  // rotation is due.
  for (size_t written = 0; written <= engine::log::kFileBytes; written += line.size()) engine::log::Info("{}", line);
  engine::log::CloseLogFile();
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "borl.1.log"));
  EXPECT_LE(std::filesystem::file_size(dir.path() / engine::log::kFileName), engine::log::kFileBytes);
}

}  // namespace
