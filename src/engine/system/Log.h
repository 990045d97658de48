// The log. Until OpenLogFile is called every line goes to the console. After it, the console shows only the
// lines the player must see (start-up and fatal lines, written with Console), and every line at or above the
// level goes to a rotating file in the data folder. Sinks added with AddSink receive every line whatever the
// level, which is how tests capture them.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warn, Error, Fatal };

namespace log {

void Write(LogLevel level, std::string_view line);

template <class... A>
void Debug(fmt::format_string<A...> f, A&&... a) {
  Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Info(fmt::format_string<A...> f, A&&... a) {
  Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Warn(fmt::format_string<A...> f, A&&... a) {
  Write(LogLevel::Warn, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Error(fmt::format_string<A...> f, A&&... a) {
  Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
}
/// A line the player must see on the console even when the log goes to a file.
template <class... A>
void Console(fmt::format_string<A...> f, A&&... a) {
  Write(LogLevel::Fatal, fmt::format(f, std::forward<A>(a)...));
}

void SetLevel(LogLevel level);
LogLevel Level();
/// Parses "debug", "info", "warn", "error"; throws std::invalid_argument on anything else.
LogLevel ParseLevel(std::string_view name);

/// The log file's name in its folder; older files are kept beside it as borl.1.log, borl.2.log ...
inline constexpr const char* kFileName = "borl.log";
inline constexpr size_t kFileBytes = 2 * 1024 * 1024;
inline constexpr size_t kOlderFiles = 3;
/// From now on, lines below Fatal go to a rotating file in `folder` instead of the console. Throws
/// std::runtime_error when the file cannot be opened.
void OpenLogFile(const std::string& folder);
/// Writes out what the file has buffered and goes back to the console alone.
void CloseLogFile();
/// Writes out what the file has buffered; warnings and worse are written at once anyway.
void Flush();

/// Sends every line, whatever the level, to `sink` as well; returns an id for RemoveSink.
int AddSink(std::function<void(LogLevel, std::string_view)> sink);
void RemoveSink(int id);

}  // namespace log
}  // namespace engine
