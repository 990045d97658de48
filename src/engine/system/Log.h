// The log. The console shows start-up and fatal lines only; everything else goes to a rotating file in the
// data folder once OpenLogFile has been called. Tests add a sink to capture lines.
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
/// From now on, lines below Fatal go to a rotating file in `folder` instead of the console.
void OpenLogFile(const std::string& folder);
/// Sends every line to `sink` as well; returns an id for RemoveSink.
int AddSink(std::function<void(LogLevel, std::string_view)> sink);
void RemoveSink(int id);

}  // namespace log
}  // namespace engine
