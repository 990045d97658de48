/*
 * Turns a report into one tab-separated line and appends it to the log, opening the file at the
 * first report and again whenever the data folder's path changes.
 */
#include "standins/AnalyticsFile.h"

#include <fmt/format.h>

#include <chrono>

#include "engine/scene/Calendar.h"
#include "engine/scene/Runtime.h"
#include "engine/system/DataFolder.h"
#include "engine/system/InvariantText.h"

namespace borl::standins {

namespace {

/// A field without the characters that separate fields and lines.
std::string Clean(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return out;
}

}  // namespace

void AnalyticsFile::Write(std::string_view service, const std::vector<std::string>& fields) {
  std::filesystem::path path =
      engine::Runtime::Current().Service<engine::DataFolder>().Path() / std::filesystem::path(kFileName);
  if (path != path_ || !out_.is_open()) {
    // Closing a stream that was never opened marks it failed; a successful open() clears that.
    // Binary mode keeps the line end one byte on every platform.
    out_.close();
    out_.open(path, std::ios::app | std::ios::binary);
    if (!out_) throw std::runtime_error("cannot write " + path.string());
    // Set only after a good open; a failed one leaves the stream closed, so the next report tries
    // again.
    path_ = path;
  }
  auto now = std::chrono::system_clock::time_point(std::chrono::milliseconds(engine::Calendar::NowMillis()));
  out_ << engine::InvariantText::FormatDate(now) << '\t' << Clean(service);
  for (const std::string& field : fields) out_ << '\t' << Clean(field);
  out_ << '\n';
  out_.flush();
}

}  // namespace borl::standins
