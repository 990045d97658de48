/*
 * Hands each line to the sinks, the log file and the console, from whichever thread writes it. One
 * State holds the level, the file logger and the sinks behind a mutex. Write copies what it needs
 * under the lock and does the output after releasing it, and opening or closing the file swaps the
 * logger under the lock and flushes the old one outside it. The shared pointers keep a logger or
 * sink alive while a copy is still in use.
 */
#include "engine/system/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/spdlog.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace engine::log {
namespace {

using Sink = std::function<void(LogLevel, std::string_view)>;

struct State {
  std::mutex mutex;
  LogLevel level = LogLevel::Info;
  std::shared_ptr<spdlog::logger> file;
  // Shared, so that a line being written keeps its sinks alive while another thread removes one.
  std::vector<std::pair<int, std::shared_ptr<const Sink>>> sinks;
  int nextSink = 1;
};

State& S() {
  // Built on first use, so a line logged while other static objects are being constructed finds it
  // ready.
  static State state;
  return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return spdlog::level::debug;
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warn:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
    case LogLevel::Fatal:
      return spdlog::level::critical;
  }
  return spdlog::level::info;
}

}  // namespace

void Write(LogLevel level, std::string_view line) {
  State& s = S();
  std::vector<std::shared_ptr<const Sink>> sinks;
  std::shared_ptr<spdlog::logger> file;
  LogLevel threshold;
  {
    std::lock_guard lock(s.mutex);
    threshold = s.level;
    // A line below the level can be dropped here only when there are no sinks, because sinks get
    // every line.
    if (level < threshold && s.sinks.empty()) return;
    sinks.reserve(s.sinks.size());
    for (auto& entry : s.sinks) sinks.push_back(entry.second);
    file = s.file;
  }
  // The mutex is not recursive, so a sink that logs or removes itself would deadlock if it were
  // called under the lock.
  for (auto& sink : sinks) (*sink)(level, line);
  if (level < threshold) return;
  // The line is passed as an argument and not as the format, so braces in it are written as they
  // are.
  if (file) file->log(ToSpd(level), "{}", line);
  // Without a log file every line goes to the console; with one, only those the player must see.
  if (!file || level == LogLevel::Fatal) {
    std::string text(line);
    text += '\n';
    std::fputs(text.c_str(), stderr);
  }
}

void SetLevel(LogLevel level) {
  std::lock_guard lock(S().mutex);
  S().level = level;
}

LogLevel Level() {
  std::lock_guard lock(S().mutex);
  return S().level;
}

LogLevel ParseLevel(std::string_view name) {
  if (name == "debug") return LogLevel::Debug;
  if (name == "info") return LogLevel::Info;
  if (name == "warn") return LogLevel::Warn;
  if (name == "error") return LogLevel::Error;
  throw std::invalid_argument("unknown log level: " + std::string(name));
}

void OpenLogFile(const std::string& folder) {
  std::shared_ptr<spdlog::logger> logger;
  try {
    // If this throws, the state has not been touched and the previous log file stays in use.
    logger = std::make_shared<spdlog::logger>("borl", std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
                                                          folder + "/" + kFileName, kFileBytes, kOlderFiles));
  } catch (const spdlog::spdlog_ex& e) {
    throw std::runtime_error(std::string("the log file cannot be opened: ") + e.what());
  }
  // Write has already applied the level. The logger's own default of info would drop debug lines
  // that Write let through.
  logger->set_level(spdlog::level::trace);
  logger->flush_on(spdlog::level::warn);
  std::shared_ptr<spdlog::logger> old;
  {
    std::lock_guard lock(S().mutex);
    old = std::exchange(S().file, std::move(logger));
  }
  if (old) old->flush();
}

void CloseLogFile() {
  std::shared_ptr<spdlog::logger> old;
  {
    std::lock_guard lock(S().mutex);
    old = std::exchange(S().file, nullptr);
  }
  if (old) old->flush();
}

void Flush() {
  std::shared_ptr<spdlog::logger> file;
  {
    std::lock_guard lock(S().mutex);
    file = S().file;
  }
  if (file) file->flush();
  std::fflush(stderr);
}

int AddSink(Sink sink) {
  std::lock_guard lock(S().mutex);
  // Ids count up from 1 and are not given out again after a removal, so an old id cannot remove a
  // newer sink.
  int id = S().nextSink++;
  S().sinks.emplace_back(id, std::make_shared<const Sink>(std::move(sink)));
  return id;
}

void RemoveSink(int id) {
  std::lock_guard lock(S().mutex);
  // An unknown id removes nothing. A Write that copied the list earlier may still call the sink
  // after this returns.
  std::erase_if(S().sinks, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine::log
