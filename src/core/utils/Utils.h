// Shared operations of the game: Unix time stamps, the offset to the server's clock and the local calendar
// fields derived from it, minute-and-second texts, text cut to a pixel width, objects made by class name, the
// camera of an interface element, a folder's size, and a stack dump for debugging.
//
// Everything is static and runs on the main thread. The only state is the server-time offset.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/utils/DateTime.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
class Object;
namespace ui {
class Fonts;
class Text;
class WorldLabel;
}  // namespace ui
}  // namespace engine

namespace borl {

/// Base of the game's classes that Utils::Create can make by name.
class Creatable {
 public:
  virtual ~Creatable() = default;
};

class Utils {
 public:
  // --- time stamps; "now" is the calendar clock: the device's, unless a test drives it ---

  /// The Unix epoch, 1970-01-01 00:00:00 UTC (offset 0), from which every time stamp counts.
  static inline const DateTime start_timestamp{};

  /// Whole seconds from the Unix epoch to now (UTC).
  static int64_t GetTimestampSeconds();
  /// The same, as a 32-bit number.
  static int32_t GetTimestampSecondsInt();
  static int64_t GetTimestampMiliseconds();
  /// Milliseconds with their fraction.
  static double GetTimestampMilisecondsD();

  // --- the server's clock ---

  /// The last server time received, in Unix seconds; 0 until then.
  static inline int32_t ServerTime = 0;
  /// Local Unix seconds minus server Unix seconds when it was received; 0 until then.
  static inline int32_t ServerTimeDelta = 0;

  /// Notes the server's present time (Unix seconds) and how far the local clock is from it.
  static void SetCurrentServerTime(int32_t time);
  /// The server's present time: local seconds less the offset (local seconds before any server time came).
  static int32_t GetServerTimestampSeconds();
  /// True once a server time has been received, for as long as the process runs.
  static bool IsServerTimeValid();
  /// The server's present time on the local calendar.
  static DateTime GetServerTimeLocalDateTime();
  static int32_t GetServerTimeLocalYear();
  static int32_t GetServerTimeLocalMonth();      // 1-12
  static int32_t GetServerTimeLocalDay();        // 1-31
  static int32_t GetServerTimeLocalHour();       // 0-23
  static int32_t GetServerTimeLocalSecond();     // 0-59
  static int32_t GetServerTimeLocalDayOfYear();  // 1-366
  static int32_t GetServerTimeLocalDayOfWeek();  // Sunday 0 to Saturday 6
  /// Whole seconds from now until the local date and time `when`; negative once it has passed.
  static int64_t GetLocalLeftTimeSeconds(const DateTime& when);

  // --- time texts ---

  /// "MM" `split` "SS" of a count of seconds: 65 gives 01:05, 605 gives 10:05; minutes above 99 print all their
  /// digits. A negative count shows as 00:00.
  static std::string GetTimeFormat00_00(int32_t second, std::string_view split);
  /// "MM" `split` "SS" `split` "hh" with hundredths: 75.5 gives 01:15:50. Negative or NaN shows as zero.
  static std::string GetTimeFormat00_00_00(float time, std::string_view split);

  // --- text cut to a width ---

  enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

  /// `str` cut so that the advances of its characters in `myFont` at `fontSize` and `fontStyle` fit `width`
  /// canvas units, with "..." after the cut (its own width not counted). A character of advance 0 counts as
  /// `fontSize`. Text that fits, no font, and a failure to measure (text that is not UTF-8) all give `str`
  /// unchanged. Never cuts inside a character.
  static std::string GetTextWithMaxWidth(engine::ui::Fonts* myFont, float fontSize, FontStyle fontStyle,
                                         std::string_view str, int width);
  /// GetTextWithMaxWidth with the interface font at the element's size and style; "" for an empty `str`,
  /// `str` itself without an element.
  static std::string ProcessTextStrByMaxWidth(const engine::ui::Text* text, std::string_view str, int width);
  /// The same for a label that hangs over an object in the world.
  static std::string ProcessTextMeshStrByMaxWidth(const engine::ui::WorldLabel* text, std::string_view str, int width);

  // --- the interface camera ---

  /// The world camera of the canvas on the root of the element's hierarchy; empty when there is no element,
  /// no canvas there, or no camera set on it.
  static engine::Ref<engine::Camera> GetUICamera(const engine::Object* element);

  // --- objects by class name ---

  using Factory = std::function<std::unique_ptr<Creatable>()>;
  /// Makes a class known to Create. Throws std::logic_error when the name is taken.
  static void RegisterClass(std::string className, Factory make);
  template <class T>
  static void RegisterClass(std::string className) {
    RegisterClass(std::move(className), [] { return std::make_unique<T>(); });
  }
  /// A new instance of the class registered under this name; nullptr, with the error line "UnKnown type:" and
  /// the name, when there is none.
  static std::unique_ptr<Creatable> Create(std::string_view _class_name);

  // --- files and debugging ---

  /// The bytes of the files directly inside `dir` (sub-folders not entered); 0 when it does not exist.
  static int64_t GetDirectorySize(const std::string& dir);
  /// Debug builds: logs "DownTest " followed by the call stack and two spaces, each frame as
  /// "function:line AT :src/...====" (or tests/...; "function:line AT :====" outside the project). Release
  /// builds: nothing.
  static void LogDownTest();
};

}  // namespace borl
