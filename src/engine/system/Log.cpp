#include "engine/system/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <map>
#include <mutex>
#include <stdexcept>

namespace engine::log {
namespace {

constexpr size_t kLogFileBytes = 2 * 1024 * 1024;
constexpr size_t kLogFiles = 3;

struct State {
  std::mutex mutex;
  LogLevel level = LogLevel::Info;
  std::shared_ptr<spdlog::logger> file;
  std::map<int, std::function<void(LogLevel, std::string_view)>> sinks;
  int nextSink = 1;
};

State& S() {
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
  std::map<int, std::function<void(LogLevel, std::string_view)>> sinks;
  std::shared_ptr<spdlog::logger> file;
  {
    std::lock_guard lock(s.mutex);
    sinks = s.sinks;
    file = s.file;
    if (level < s.level && sinks.empty()) return;
  }
  for (auto& [id, sink] : sinks) sink(level, line);
  if (level < Level()) return;
  if (file) file->log(ToSpd(level), "{}", line);
  // Without a log file every line goes to the console; with one, only those the player must see.
  if (!file || level == LogLevel::Fatal) {
    std::fputs(std::string(line).append("\n").c_str(), stderr);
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
  auto logger = std::make_shared<spdlog::logger>(
      "borl", std::make_shared<spdlog::sinks::rotating_file_sink_mt>(folder + "/borl.log", kLogFileBytes, kLogFiles));
  logger->set_level(spdlog::level::trace);
  logger->flush_on(spdlog::level::warn);
  std::lock_guard lock(S().mutex);
  S().file = std::move(logger);
}

int AddSink(std::function<void(LogLevel, std::string_view)> sink) {
  std::lock_guard lock(S().mutex);
  int id = S().nextSink++;
  S().sinks[id] = std::move(sink);
  return id;
}

void RemoveSink(int id) {
  std::lock_guard lock(S().mutex);
  S().sinks.erase(id);
}

}  // namespace engine::log
