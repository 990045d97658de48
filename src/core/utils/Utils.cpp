#include "core/utils/Utils.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>

#include <fmt/format.h>
#include <utf8.h>

#include "engine/render/Camera.h"
#include "engine/scene/Calendar.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "engine/system/StackTrace.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldOverlay.h"

namespace borl {
namespace {

constexpr int64_t kMillisecondsPerSecond = 1000;
constexpr int32_t kSecondsPerMinute = 60;
constexpr int32_t kTwoDigitMinutes = 10 * kSecondsPerMinute;  // from here the minutes need no leading zero
constexpr const char* kEllipsis = "...";
// The largest float below 2^31: time texts convert to int and must not overflow.
constexpr float kLargestTime = 2147483520.0f;

int64_t NowMilliseconds() {
  return engine::Calendar::NowMillis();
}

// Truncated towards zero, as the time stamps are; the calendar starts in year 1, so the count may be negative.
int64_t NowSeconds() {
  return NowMilliseconds() / kMillisecondsPerSecond;
}

// Local seconds as the 32-bit number the server offset is kept in; the arithmetic on it wraps.
int32_t Now32() {
  return Utils::GetTimestampSecondsInt();
}
int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

std::string TwoDigits(int64_t value) {
  return fmt::format("{}{}", value <= 9 ? "0" : "", value);
}

std::map<std::string, Utils::Factory, std::less<>>& Registry() {
  static std::map<std::string, Utils::Factory, std::less<>> classes;
  return classes;
}

}  // namespace

// --- time stamps ---

int64_t Utils::GetTimestampSeconds() {
  return NowSeconds();
}

int32_t Utils::GetTimestampSecondsInt() {
  return static_cast<int32_t>(GetTimestampSeconds());
}

int64_t Utils::GetTimestampMiliseconds() {
  return NowMilliseconds();
}

double Utils::GetTimestampMilisecondsD() {
  // The calendar keeps whole milliseconds; the device clock's fraction comes from the system clock itself.
  if (engine::Calendar::IsDriven()) return static_cast<double>(NowMilliseconds());
  return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// --- the server's clock ---

void Utils::SetCurrentServerTime(int32_t time) {
  ServerTime = time;
  ServerTimeDelta = WrapSub(Now32(), time);
}

int32_t Utils::GetServerTimestampSeconds() {
  return WrapSub(Now32(), ServerTimeDelta);
}

bool Utils::IsServerTimeValid() {
  // Set is what makes it valid. Comparing the offset against the present time would hold only within the
  // second in which the server time came.
  return ServerTime != 0;
}

DateTime Utils::GetServerTimeLocalDateTime() {
  return DateTime::FromUnixMilliseconds(NowMilliseconds() - int64_t{ServerTimeDelta} * kMillisecondsPerSecond);
}

int32_t Utils::GetServerTimeLocalYear() {
  return GetServerTimeLocalDateTime().year;
}
int32_t Utils::GetServerTimeLocalMonth() {
  return GetServerTimeLocalDateTime().month;
}
int32_t Utils::GetServerTimeLocalDay() {
  return GetServerTimeLocalDateTime().day;
}
int32_t Utils::GetServerTimeLocalHour() {
  return GetServerTimeLocalDateTime().hour;
}
int32_t Utils::GetServerTimeLocalSecond() {
  return GetServerTimeLocalDateTime().second;
}
int32_t Utils::GetServerTimeLocalDayOfYear() {
  return GetServerTimeLocalDateTime().dayOfYear;
}
int32_t Utils::GetServerTimeLocalDayOfWeek() {
  return GetServerTimeLocalDateTime().dayOfWeek;
}

int64_t Utils::GetLocalLeftTimeSeconds(const DateTime& when) {
  return (when.ToUnixMilliseconds() - NowMilliseconds()) / kMillisecondsPerSecond;  // truncates towards zero
}

// --- time texts ---

std::string Utils::GetTimeFormat00_00(int32_t second, std::string_view split) {
  if (second < 0) second = 0;
  int32_t minutes = second / kSecondsPerMinute;
  int32_t rest = second % kSecondsPerMinute;
  return fmt::format("{}{}{}{}", second < kTwoDigitMinutes ? "0" : "", minutes, split, TwoDigits(rest));
}

std::string Utils::GetTimeFormat00_00_00(float time, std::string_view split) {
  if (!(time > 0.0f)) time = 0.0f;
  time = std::min(time, kLargestTime);
  auto whole = static_cast<int32_t>(time);
  int32_t minutes = whole / kSecondsPerMinute;
  auto seconds = static_cast<int32_t>(time - static_cast<float>(minutes * kSecondsPerMinute));
  auto hundredths = static_cast<int32_t>((time - static_cast<float>(whole)) * 100.0f);
  return fmt::format("{}{}{}{}{}{}", minutes < 10 ? "0" : "", minutes, split, TwoDigits(seconds), split,
                     TwoDigits(hundredths));
}

// --- text cut to a width ---

std::string Utils::GetTextWithMaxWidth(engine::ui::Fonts* myFont, float fontSize, FontStyle fontStyle,
                                       std::string_view str, int width) {
  if (str.empty()) return "";
  if (myFont == nullptr) return std::string(str);
  // Italic shears the glyphs without changing their advances; bold widens them.
  bool bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
  try {
    float used = 0;
    for (auto it = str.begin(); it != str.end();) {
      auto start = it;
      char32_t character = utf8::next(it, str.end());
      float advance = myFont->Advance(character, bold, fontSize);
      used += advance == 0.0f ? fontSize : advance;
      if (used > static_cast<float>(width)) return std::string(str.begin(), start) + kEllipsis;
    }
  } catch (const std::exception& e) {
    engine::log::Warn("text not measured: {}", e.what());
  }
  return std::string(str);
}

namespace {

Utils::FontStyle StyleOf(bool bold, bool italic) {
  if (bold) return italic ? Utils::FontStyle::BoldAndItalic : Utils::FontStyle::Bold;
  return italic ? Utils::FontStyle::Italic : Utils::FontStyle::Normal;
}

// The interface font, or nullptr when the system has none: then the text is left as it is.
engine::ui::Fonts* InterfaceFont() {
  try {
    return &engine::ui::Fonts::Get();
  } catch (const std::exception& e) {
    engine::log::Warn("text not measured: {}", e.what());
    return nullptr;
  }
}

}  // namespace

std::string Utils::ProcessTextStrByMaxWidth(const engine::ui::Text* text, std::string_view str, int width) {
  if (str.empty()) return "";
  if (text == nullptr) return std::string(str);
  return GetTextWithMaxWidth(InterfaceFont(), text->fontSize, StyleOf(text->bold, text->italic), str, width);
}

std::string Utils::ProcessTextMeshStrByMaxWidth(const engine::ui::WorldLabel* text, std::string_view str, int width) {
  if (str.empty()) return "";
  if (text == nullptr) return std::string(str);
  return GetTextWithMaxWidth(InterfaceFont(), text->fontSize, FontStyle::Normal, str, width);
}

// --- the interface camera ---

engine::Ref<engine::Camera> Utils::GetUICamera(const engine::Object* element) {
  if (element == nullptr) return {};
  const engine::Object* root = element;
  while (root->Parent() != nullptr) root = root->Parent();
  const auto* canvas = root->Get<engine::ui::Canvas>();
  return canvas == nullptr ? engine::Ref<engine::Camera>() : canvas->worldCamera;
}

// --- objects by class name ---

void Utils::RegisterClass(std::string className, Factory make) {
  if (!make) throw std::invalid_argument("no factory for class " + className);
  auto [it, added] = Registry().emplace(className, std::move(make));
  if (!added) throw std::logic_error("class registered twice: " + className);
}

std::unique_ptr<Creatable> Utils::Create(std::string_view _class_name) {
  auto it = Registry().find(_class_name);
  if (it == Registry().end()) {
    engine::log::Error("UnKnown type:{}", _class_name);
    return nullptr;
  }
  return it->second();
}

// --- files and debugging ---

int64_t Utils::GetDirectorySize(const std::string& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  int64_t total = 0;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileError;
    if (!it->is_regular_file(fileError)) continue;
    auto size = it->file_size(fileError);
    if (!fileError) total += static_cast<int64_t>(size);
  }
  return total;
}

#ifndef NDEBUG
namespace {

// Source paths are shown from the project's own folders on, its code and its tests; frames of other code show
// no path. The last such folder in a path is the project's, whether the compiler saw the path whole or
// relative to the build.
constexpr std::string_view kProjectFolders[] = {"/src/", "/tests/"};

// One frame as "function:line AT :src/core/...====", or "function:line AT :====" outside the project.
std::string DescribeFrame(const engine::StackFrame& frame) {
  size_t from = std::string::npos;
  for (std::string_view folder : kProjectFolders) {
    size_t at = frame.file.rfind(folder);
    if (at != std::string::npos && (from == std::string::npos || at > from)) from = at;
  }
  std::string path = from == std::string::npos ? "" : frame.file.substr(from + 1);
  return fmt::format("{}:{} AT :{}====", frame.function, frame.line, path);
}

}  // namespace

void Utils::LogDownTest() {
  std::vector<engine::StackFrame> frames = engine::CurrentStack(1);  // without this dump's own frame
  if (frames.size() < 2) return;
  std::string text;
  for (const auto& frame : frames) text += DescribeFrame(frame);
  engine::log::Info("DownTest {}  ", text);
}
#else
void Utils::LogDownTest() {}
#endif

}  // namespace borl
