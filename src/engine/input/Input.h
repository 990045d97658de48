// The input service: keys, mouse, wheel, fingers and text entry, as seen by one frame.
//
// Events arrive between frames (from the window, which the service listens to as soon as it exists, or
// injected by a play-through) and are applied together in
// the frame's input phase, so every reader in a frame sees the same state: a key is "down" in the frame its
// press was applied, "held" until its release, and "up" in the frame of the release. Pointer transitions are
// also kept as an ordered list, so the interface sees a tap that began and ended between two frames.
//
// While a text field has the keyboard, the game's key queries see nothing except Return, Escape and Tab (and
// the keypad's Enter), which the field's owner still reads; the field itself reads the raw keys. Mouse
// buttons are never held back. An Escape press has one consumer: ConsumeKeyDown hands it out once.
//
// Positions are in window pixels with the origin at the bottom left.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Rotation.h"
#include "engine/scene/Runtime.h"

union SDL_Event;

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// A finger on the screen. Ids are small numbers, reused after the finger lifts.
struct Touch {
  int fingerId = 0;
  Vec2 position{0};
  Vec2 delta{0};  // pixels moved since the last frame
  TouchPhase phase = TouchPhase::Began;
};

enum class PointerAction { Down, Move, Up };

/// A pointer transition in the order it happened. Mouse buttons use the ids below; fingers their finger id.
struct PointerEvent {
  PointerAction action = PointerAction::Move;
  int pointerId = 0;
  Vec2 position{0};
};
inline constexpr int kMouseLeft = -1;
inline constexpr int kMouseRight = -2;
inline constexpr int kMouseMiddle = -3;
/// The pointer id of mouse movement, which concerns every mouse button.
inline constexpr int kMouseMove = -1;

enum class AxisSource { Keys, MouseX, MouseY, Wheel };

/// A named axis or button. A button is an axis read through GetButton: held while a positive key is held.
struct AxisSetup {
  std::string name;
  AxisSource source = AxisSource::Keys;
  KeyCode positive = KeyCode::None;
  KeyCode negative = KeyCode::None;
  KeyCode altPositive = KeyCode::None;
  KeyCode altNegative = KeyCode::None;
  float sensitivity = 3.0f;  // keys: units per second towards the target; mouse and wheel: factor on pixels
  float gravity = 3.0f;      // keys: units per second back towards 0 when nothing is held
  bool snap = true;          // keys: jump to 0 when the opposite direction is pressed
};

class Input final : public Module {
 public:
  Input();
  ~Input() override;

  /// The current runtime's input service.
  static Input& Get();

  // --- keys, as the game sees them ---
  bool GetKey(KeyCode key) const;
  bool GetKeyDown(KeyCode key) const;
  bool GetKeyUp(KeyCode key) const;
  /// True once for a press of this frame: the first caller takes it, and GetKeyDown reads false afterwards.
  bool ConsumeKeyDown(KeyCode key);
  /// Whether any key or mouse button is held (keys held back by a text field do not count).
  bool AnyKey() const;

  // --- keys, raw: for the focused text field and the interface ---
  bool RawKey(KeyCode key) const;
  bool RawKeyDown(KeyCode key) const;
  bool RawKeyUp(KeyCode key) const;
  /// Pressed this frame, or repeated by the keyboard while held.
  bool RawKeyPressedOrRepeated(KeyCode key) const;
  /// Text typed this frame (UTF-8), and the input method's composition in progress with its cursor.
  const std::string& TypedText() const { return typed_; }
  const std::string& Composition() const { return composition_; }
  int CompositionCursor() const { return compositionCursor_; }

  /// A text field has the keyboard: keys are held back from the game, and the system's text entry is on.
  void SetTextFocus(bool focused);
  bool HasTextFocus() const { return textFocus_; }
  /// Where the input method may place its candidate window, in pixels.
  void SetTextInputRect(Vec4 rect);

  // --- named axes and buttons ---
  float GetAxis(std::string_view name) const;
  float GetAxisRaw(std::string_view name) const;
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  /// Adds an axis, or replaces the one of that name.
  void SetAxis(AxisSetup setup);
  const std::vector<AxisSetup>& Axes() const { return axes_; }

  // --- mouse ---
  Vec2 MousePosition() const { return mousePosition_; }
  /// Pixels moved since the last frame (relative motion while the cursor is locked).
  Vec2 MouseDelta() const { return mouseDelta_; }
  /// Wheel steps this frame; y positive away from the player.
  Vec2 Wheel() const { return wheel_; }
  bool MousePresent() const { return mousePresent_; }
  void SetCursorLocked(bool locked);
  bool CursorLocked() const { return cursorLocked_; }
  void SetCursorVisible(bool visible);
  bool CursorVisible() const { return cursorVisible_; }

  // --- fingers ---
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const;
  const std::vector<Touch>& Touches() const { return touches_; }

  /// Every pointer transition applied this frame, in order.
  const std::vector<PointerEvent>& PointerEvents() const { return pointerEvents_; }

  // --- the drawing surface ---
  Vec2 ScreenSize() const { return screenSize_; }
  void SetScreenSize(Vec2 pixels);

  // --- event sources: the window, or a play-through ---
  /// Translates one event of the window's system; events of other kinds are ignored.
  void HandleSdlEvent(const SDL_Event& event);
  void InjectKey(KeyCode key, bool down, bool repeat = false);
  /// Presses and releases a key within the next frame.
  void InjectKeyTap(KeyCode key);
  void InjectMouseMove(Vec2 position);
  void InjectMouseButton(int button, bool down);
  void InjectWheel(Vec2 steps);
  void InjectRelativeMotion(Vec2 pixels);
  void InjectFinger(int fingerId, TouchPhase phase, Vec2 position);
  void InjectText(std::string utf8);
  void InjectComposition(std::string utf8, int cursor);

  void OnFrameBegin() override;
  void OnInput() override;

 private:
  enum class EventKind { Key, MouseMove, MouseButton, Wheel, Relative, Finger, Text, Composition };
  struct Queued {
    EventKind kind;
    KeyCode key = KeyCode::None;
    bool down = false;
    bool repeat = false;
    Vec2 vec{0};
    int number = 0;
    TouchPhase phase = TouchPhase::Began;
    std::string text;
  };
  static constexpr size_t kCodeSpace = 512;
  struct KeyState {
    bool held = false;
    bool down = false;
    bool up = false;
    bool repeated = false;
    bool consumed = false;
  };

  /// Listens to the window's events and follows its size, once a window exists.
  void AttachWindow();
  bool Passes(KeyCode key) const;
  const KeyState& State(KeyCode key) const;
  KeyState& State(KeyCode key);
  void Apply(const Queued& e);
  void ApplyFinger(int fingerId, TouchPhase phase, Vec2 position);
  void UpdateAxes(float dt);
  const AxisSetup& FindAxis(std::string_view name) const;
  float RawValue(const AxisSetup& axis) const;
  int FingerFor(int64_t systemFinger, bool allocate);
  Vec2 FromWindow(float x, float y) const;

  std::vector<Queued> queue_;
  std::array<KeyState, kCodeSpace> keys_{};
  std::string typed_;
  std::string composition_;
  int compositionCursor_ = 0;
  bool textFocus_ = false;

  std::vector<AxisSetup> axes_;
  std::vector<float> axisValues_;

  Vec2 mousePosition_{0};
  Vec2 mouseDelta_{0};
  Vec2 relative_{0};
  Vec2 wheel_{0};
  bool mousePresent_ = false;
  bool cursorLocked_ = false;
  bool cursorVisible_ = true;

  std::vector<Touch> touches_;
  std::vector<std::pair<int64_t, int>> systemFingers_;  // the window system's finger id -> ours
  std::vector<PointerEvent> pointerEvents_;
  Vec2 screenSize_{1280, 720};
  int windowListener_ = 0;
};

}  // namespace engine
