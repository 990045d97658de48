/*
 * Gathers window-system and injected events in a queue and turns them into state that game code
 * polls once per frame. HandleSdlEvent translates SDL events into the same Inject calls that other
 * callers may use, and these only append to the queue. OnInput then clears the previous frame's
 * edges and deltas, applies the queue in arrival order and moves the key axes, so queries see new
 * events only after it has run. Mouse buttons share the key table with the keyboard, and text
 * focus filters the ordinary key queries but not the raw ones. Positions are in pixels with y
 * counted from the bottom.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include "engine/render/Window.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

// Turns pixels into axis units: a frame with 30 pixels of movement reads as 3.0, with no clamping
// to -1..1.
constexpr float kMouseAxisSensitivity = 0.1f;

KeyCode FromSdlKey(SDL_Keycode k) {
  // SDL codes in this range are ASCII values and are looked up by number, so 'a' goes in as 97. A
  // code without a match ends here as None and never reaches the switch.
  if (k >= 8 && k <= 127) {
    if (auto key = KeyFromCode(static_cast<int>(k))) return *key;
    return KeyCode::None;
  }
  // SDL numbers keypad 1 to 9 consecutively but puts 0 after 9, which is why Keypad0 has its own
  // case. KeyCode must keep its nine values in the same order: SDLK_KP_3 is offset 2 from Keypad1.
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (k - SDLK_KP_1));
  // F1 to F12 are one run in SDL; F13 starts another, so F13 to F15 are mapped one by one below.
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_KP_0:
      return KeyCode::Keypad0;
    case SDLK_KP_PERIOD:
      return KeyCode::KeypadPeriod;
    case SDLK_KP_DIVIDE:
      return KeyCode::KeypadDivide;
    case SDLK_KP_MULTIPLY:
      return KeyCode::KeypadMultiply;
    case SDLK_KP_MINUS:
      return KeyCode::KeypadMinus;
    case SDLK_KP_PLUS:
      return KeyCode::KeypadPlus;
    case SDLK_KP_ENTER:
      return KeyCode::KeypadEnter;
    case SDLK_KP_EQUALS:
      return KeyCode::KeypadEquals;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_INSERT:
      return KeyCode::Insert;
    case SDLK_HOME:
      return KeyCode::Home;
    case SDLK_END:
      return KeyCode::End;
    case SDLK_PAGEUP:
      return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
      return KeyCode::PageDown;
    case SDLK_F13:
      return KeyCode::F13;
    case SDLK_F14:
      return KeyCode::F14;
    case SDLK_F15:
      return KeyCode::F15;
    case SDLK_NUMLOCKCLEAR:
      return KeyCode::Numlock;
    case SDLK_CAPSLOCK:
      return KeyCode::CapsLock;
    case SDLK_SCROLLLOCK:
      return KeyCode::ScrollLock;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RGUI:
      return KeyCode::RightWindows;
    case SDLK_LGUI:
      return KeyCode::LeftWindows;
    case SDLK_MODE:
      return KeyCode::AltGr;
    case SDLK_HELP:
      return KeyCode::Help;
    case SDLK_PRINTSCREEN:
      return KeyCode::Print;
    case SDLK_SYSREQ:
      return KeyCode::SysReq;
    case SDLK_PAUSE:
      return KeyCode::Pause;
    case SDLK_MENU:
    case SDLK_APPLICATION:
      return KeyCode::Menu;
    default:
      return KeyCode::None;
  }
}

// SDL counts left, middle, right, while the engine's order is left 0, right 1, middle 2. Unknown
// buttons give -1, which HandleSdlEvent drops.
int FromSdlButton(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    case SDL_BUTTON_X1:
      return 3;
    case SDL_BUTTON_X2:
      return 4;
    default:
      return -1;
  }
}

// Guards the SDL calls in this class, so that the service also works on injected events when no
// video system is running.
bool WindowSystemUp() {
  return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

// Mouse buttons are bound here as ordinary key codes, so "Fire1" answers to the left button or
// left Ctrl through the same lookup. Fields not set here keep the defaults of AxisSetup.
std::vector<AxisSetup> DefaultAxes() {
  std::vector<AxisSetup> axes;
  auto keys = [&](std::string name, KeyCode pos, KeyCode neg, KeyCode altPos, KeyCode altNeg) {
    AxisSetup a;
    a.name = std::move(name);
    a.positive = pos;
    a.negative = neg;
    a.altPositive = altPos;
    a.altNegative = altNeg;
    axes.push_back(std::move(a));
  };
  auto pointer = [&](std::string name, AxisSource source, float sensitivity) {
    AxisSetup a;
    a.name = std::move(name);
    a.source = source;
    a.sensitivity = sensitivity;
    axes.push_back(std::move(a));
  };
  keys("Horizontal", KeyCode::D, KeyCode::A, KeyCode::RightArrow, KeyCode::LeftArrow);
  keys("Vertical", KeyCode::W, KeyCode::S, KeyCode::UpArrow, KeyCode::DownArrow);
  keys("Fire1", KeyCode::Mouse0, KeyCode::None, KeyCode::LeftControl, KeyCode::None);
  keys("Fire2", KeyCode::Mouse1, KeyCode::None, KeyCode::LeftAlt, KeyCode::None);
  keys("Jump", KeyCode::Space, KeyCode::None, KeyCode::None, KeyCode::None);
  keys("Submit", KeyCode::Return, KeyCode::None, KeyCode::KeypadEnter, KeyCode::None);
  keys("Cancel", KeyCode::Escape, KeyCode::None, KeyCode::None, KeyCode::None);
  pointer("Mouse X", AxisSource::MouseX, kMouseAxisSensitivity);
  pointer("Mouse Y", AxisSource::MouseY, kMouseAxisSensitivity);
  pointer("Mouse ScrollWheel", AxisSource::Wheel, 1.0f);
  return axes;
}

// Lands exactly on the target once it is within one step, so a value never overshoots or jitters:
// 0.9 towards 1 with step 0.25 gives 1, while 0.5 gives 0.75.
float MoveTowards(float value, float target, float step) {
  if (std::abs(target - value) <= step) return target;
  return value + (target > value ? step : -step);
}

}  // namespace

// axisValues_[i] is the smoothed value of axes_[i], and the two must stay the same length. Its
// size is read from axes_, so axes_ has to be declared first in the class.
Input::Input() : axes_(DefaultAxes()), axisValues_(axes_.size(), 0.0f) {
  AttachWindow();
}

// Does nothing once a listener is registered, so it can be called repeatedly until a window
// exists. The listener captures this, which is why the destructor has to remove it.
void Input::AttachWindow() {
  if (windowListener_ != 0 || !Runtime::Exists()) return;
  Window* window = Runtime::Current().FindService<Window>();
  if (window == nullptr) return;
  windowListener_ = window->AddEventListener([this](const SDL_Event& e) { HandleSdlEvent(e); });
  // The window system starts with text entry on; an input method would then take the game's keys.
  if (WindowSystemUp() && !textFocus_) SDL_StopTextInput();
  // Size events report only later changes, so the starting size is read here; flipping y and
  // scaling finger positions depend on it.
  glm::ivec2 size = window->Size();
  SetScreenSize(Vec2(static_cast<float>(size.x), static_cast<float>(size.y)));
}

Input::~Input() {
  // A window made before this service outlives it (services go newest first) and must stop calling it.
  if (windowListener_ != 0 && Runtime::Exists()) {
    // The window is looked up again rather than remembered, as it may be gone by now.
    if (Window* window = Runtime::Current().FindService<Window>()) window->RemoveEventListener(windowListener_);
  }
  // Text entry and relative mouse mode belong to the window system and would otherwise stay on
  // after this object is gone.
  if (WindowSystemUp()) {
    if (textFocus_) SDL_StopTextInput();
    if (cursorLocked_) SDL_SetRelativeMouseMode(SDL_FALSE);
  }
}

Input& Input::Get() {
  return Runtime::Current().Service<Input>();
}

// --- keys ---

const Input::KeyState& Input::State(KeyCode key) const {
  auto code = static_cast<size_t>(key);
  // Reading a code outside the table gives a key that was never pressed, while the non-const
  // overload below throws because it must hand out a real slot to write to.
  static const KeyState kNone{};
  return code < kCodeSpace ? keys_[code] : kNone;
}

Input::KeyState& Input::State(KeyCode key) {
  auto code = static_cast<size_t>(key);
  if (code >= kCodeSpace) throw std::out_of_range("key code outside the table");
  return keys_[code];
}

// While a text field has focus, typed letters must not also steer the game. Only mouse buttons and
// the keys that confirm, cancel or move on get through.
bool Input::Passes(KeyCode key) const {
  if (!textFocus_ || IsMouseKey(key)) return true;
  return key == KeyCode::Return || key == KeyCode::KeypadEnter || key == KeyCode::Escape || key == KeyCode::Tab;
}

bool Input::GetKey(KeyCode key) const {
  return Passes(key) && State(key).held;
}
bool Input::GetKeyDown(KeyCode key) const {
  return Passes(key) && State(key).down && !State(key).consumed;
}
bool Input::GetKeyUp(KeyCode key) const {
  return Passes(key) && State(key).up;
}

// Lets one caller claim a press: the first call returns true, and GetKeyDown is then false for
// everyone else until the next OnInput. GetKey, GetKeyUp and the raw queries do not look at the
// claim.
bool Input::ConsumeKeyDown(KeyCode key) {
  if (!GetKeyDown(key)) return false;
  State(key).consumed = true;
  return true;
}

bool Input::AnyKey() const {
  for (KeyCode key : AllKeyCodes()) {
    if (GetKey(key)) return true;
  }
  return false;
}

// The raw queries skip both the text focus filter and the consumed mark, so they still report
// editing keys while a text field has focus.
bool Input::RawKey(KeyCode key) const {
  return State(key).held;
}
bool Input::RawKeyDown(KeyCode key) const {
  return State(key).down;
}
bool Input::RawKeyUp(KeyCode key) const {
  return State(key).up;
}
bool Input::RawKeyPressedOrRepeated(KeyCode key) const {
  return State(key).down || State(key).repeated;
}

void Input::SetTextFocus(bool focused) {
  if (focused == textFocus_) return;
  textFocus_ = focused;
  // A half-composed word belongs to the field that lost focus and must not show up in the next
  // one.
  if (!focused) composition_.clear();
  if (WindowSystemUp()) {
    if (focused) {
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
  }
}

// The rect is x, y, width, height from the bottom left, while SDL wants the top edge. On a
// 1080-pixel-high surface, y 100 and height 30 give 1080 - 100 - 30 = 950.
void Input::SetTextInputRect(Vec4 rect) {
  if (!WindowSystemUp()) return;
  // The window system counts from the top.
  SDL_Rect r{static_cast<int>(rect.x), static_cast<int>(screenSize_.y - rect.y - rect.w), static_cast<int>(rect.z),
             static_cast<int>(rect.w)};
  SDL_SetTextInputRect(&r);
}

// --- axes ---

const AxisSetup& Input::FindAxis(std::string_view name) const {
  // The result refers into axes_, so adding an axis may invalidate it. GetAxis relies on it being
  // an element of axes_ and not a copy.
  for (const auto& a : axes_) {
    if (a.name == name) return a;
  }
  throw std::invalid_argument("no input axis named \"" + std::string(name) + "\"");
}

// Replacing an axis keeps its index and restarts its smoothed value at 0; a new name is appended
// to both arrays to keep them in step.
void Input::SetAxis(AxisSetup setup) {
  for (size_t i = 0; i < axes_.size(); ++i) {
    if (axes_[i].name == setup.name) {
      axes_[i] = std::move(setup);
      axisValues_[i] = 0;
      return;
    }
  }
  axes_.push_back(std::move(setup));
  axisValues_.push_back(0);
}

float Input::RawValue(const AxisSetup& axis) const {
  switch (axis.source) {
    case AxisSource::MouseX:
      return mouseDelta_.x * axis.sensitivity;
    case AxisSource::MouseY:
      return mouseDelta_.y * axis.sensitivity;
    case AxisSource::Wheel:
      return wheel_.y * axis.sensitivity;
    case AxisSource::Keys:
      break;
  }
  // Goes through GetKey, so key axes fall back to 0 while a text field has focus. Holding both
  // directions gives 1 - 1 = 0, and holding a key together with its alternative still counts as 1.
  auto held = [&](KeyCode k) { return k != KeyCode::None && GetKey(k); };
  float v = 0;
  if (held(axis.positive) || held(axis.altPositive)) v += 1;
  if (held(axis.negative) || held(axis.altNegative)) v -= 1;
  return v;
}

float Input::GetAxisRaw(std::string_view name) const {
  return RawValue(FindAxis(name));
}

float Input::GetAxis(std::string_view name) const {
  const AxisSetup& axis = FindAxis(name);
  if (axis.source != AxisSource::Keys) return RawValue(axis);
  // The distance from the start of axes_ is the axis's index, which also selects its smoothed
  // value.
  return axisValues_[static_cast<size_t>(&axis - axes_.data())];
}

bool Input::GetButton(std::string_view name) const {
  const AxisSetup& a = FindAxis(name);
  return (a.positive != KeyCode::None && GetKey(a.positive)) ||
         (a.altPositive != KeyCode::None && GetKey(a.altPositive));
}

// Either key counts on its own: pressing the alternative while the main key is already held
// reports another press, and GetButtonUp likewise reports a release while the other key is still
// down.
bool Input::GetButtonDown(std::string_view name) const {
  const AxisSetup& a = FindAxis(name);
  return (a.positive != KeyCode::None && GetKeyDown(a.positive)) ||
         (a.altPositive != KeyCode::None && GetKeyDown(a.altPositive));
}

bool Input::GetButtonUp(std::string_view name) const {
  const AxisSetup& a = FindAxis(name);
  return (a.positive != KeyCode::None && GetKeyUp(a.positive)) ||
         (a.altPositive != KeyCode::None && GetKeyUp(a.altPositive));
}

// Key axes glide towards their target at sensitivity units per second and back to 0 at gravity
// units per second. With sensitivity 3 and dt 0.02, a held key adds 0.06 per frame until 1.
void Input::UpdateAxes(float dt) {
  for (size_t i = 0; i < axes_.size(); ++i) {
    const AxisSetup& a = axes_[i];
    if (a.source != AxisSource::Keys) continue;
    float target = RawValue(a);
    float& v = axisValues_[i];
    if (target == 0) {
      v = MoveTowards(v, 0, a.gravity * dt);
    } else {
      // A negative product means the direction was reversed: at 0.8 with target -1, snap drops the
      // value to 0 first, so the turn does not have to run down the 0.8.
      if (a.snap && v * target < 0) v = 0;
      v = MoveTowards(v, target, a.sensitivity * dt);
    }
  }
}

// --- mouse ---

void Input::SetCursorLocked(bool locked) {
  // The flag also decides how HandleSdlEvent reads mouse motion: as relative steps when locked, as
  // positions otherwise.
  cursorLocked_ = locked;
  if (WindowSystemUp()) SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

void Input::SetCursorVisible(bool visible) {
  cursorVisible_ = visible;
  if (WindowSystemUp()) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

// --- fingers ---

const Touch& Input::GetTouch(int index) const {
  if (index < 0 || index >= TouchCount()) throw std::out_of_range("no touch with index " + std::to_string(index));
  // The reference points into touches_, which OnInput changes, so it should not be kept across
  // frames.
  return touches_[static_cast<size_t>(index)];
}

int Input::FingerFor(int64_t systemFinger, bool allocate) {
  for (auto& [system, ours] : systemFingers_) {
    if (system == systemFinger) return ours;
  }
  if (!allocate) return -1;
  // Takes the smallest number not in use, so ids stay small: with 0, 1 and 2 down, lifting 1 makes
  // the next finger 1 again.
  int id = 0;
  while (std::any_of(systemFingers_.begin(), systemFingers_.end(), [&](auto& p) { return p.second == id; })) ++id;
  systemFingers_.emplace_back(systemFinger, id);
  return id;
}

void Input::ApplyFinger(int fingerId, TouchPhase phase, Vec2 position) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
  if (phase == TouchPhase::Began) {
    if (it == touches_.end()) {
      touches_.push_back(Touch{fingerId, position, Vec2(0), TouchPhase::Began});
    } else {
      // An id freed by a release can be given out again before the next OnInput, while the ended
      // touch is still listed; its entry is then reused instead of adding a second one.
      it->position = position;
      it->phase = TouchPhase::Began;
    }
    pointerEvents_.push_back({PointerAction::Down, fingerId, position});
    return;
  }
  if (it == touches_.end()) return;  // a finger that never went down here
  // Adds up over the frame: moves from x 10 to 14 and then to 20 leave a delta of 10.
  it->delta += position - it->position;
  it->position = position;
  if (phase == TouchPhase::Moved) {
    // A touch that began this frame keeps Began even if it also moved, so pollers do not miss its
    // start.
    if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
    pointerEvents_.push_back({PointerAction::Move, fingerId, position});
  } else {
    // The entry stays listed until the next OnInput so that its last phase can be read. A tap
    // within one frame shows only its end here, but pointerEvents_ holds both Down and Up.
    it->phase = phase;
    pointerEvents_.push_back({PointerAction::Up, fingerId, position});
  }
}

// --- the surface ---

void Input::SetScreenSize(Vec2 pixels) {
  if (pixels.x <= 0 || pixels.y <= 0) throw std::invalid_argument("screen size must be positive");
  screenSize_ = pixels;
}

Vec2 Input::FromWindow(float x, float y) const {
  return Vec2(x, screenSize_.y - y);
}

// --- event sources ---

void Input::InjectKey(KeyCode key, bool down, bool repeat) {
  queue_.push_back(Queued{.kind = EventKind::Key, .key = key, .down = down, .repeat = repeat});
}

// Both events land in the same frame, so GetKeyDown and GetKeyUp can both be true while GetKey is
// already false.
void Input::InjectKeyTap(KeyCode key) {
  InjectKey(key, true);
  InjectKey(key, false);
}

void Input::InjectMouseMove(Vec2 position) {
  queue_.push_back(Queued{.kind = EventKind::MouseMove, .vec = position});
}

void Input::InjectMouseButton(int button, bool down) {
  // Checked here so that the error reaches the caller and not a later OnInput; 0 to 6 are added to
  // Mouse0 when the event is applied.
  if (button < 0 || button > 6) throw std::out_of_range("mouse button " + std::to_string(button));
  queue_.push_back(Queued{.kind = EventKind::MouseButton, .down = down, .number = button});
}

void Input::InjectWheel(Vec2 steps) {
  queue_.push_back(Queued{.kind = EventKind::Wheel, .vec = steps});
}

void Input::InjectRelativeMotion(Vec2 pixels) {
  queue_.push_back(Queued{.kind = EventKind::Relative, .vec = pixels});
}

void Input::InjectFinger(int fingerId, TouchPhase phase, Vec2 position) {
  // Negative pointer ids are used for mouse buttons in pointerEvents_.
  if (fingerId < 0) throw std::out_of_range("finger ids are 0 or more");
  queue_.push_back(Queued{.kind = EventKind::Finger, .vec = position, .number = fingerId, .phase = phase});
}

void Input::InjectText(std::string utf8) {
  queue_.push_back(Queued{.kind = EventKind::Text, .text = std::move(utf8)});
}

void Input::InjectComposition(std::string utf8, int cursor) {
  queue_.push_back(Queued{.kind = EventKind::Composition, .number = cursor, .text = std::move(utf8)});
}

// Runs as window events arrive, possibly many times per frame. Key, mouse, text and touch changes
// are only queued, but the screen size and the finger numbering change at once because later
// events are converted with them.
void Input::HandleSdlEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      KeyCode key = FromSdlKey(e.key.keysym.sym);
      if (key != KeyCode::None) InjectKey(key, e.type == SDL_KEYDOWN, e.key.repeat != 0);
      break;
    }
    case SDL_TEXTINPUT:
      InjectText(e.text.text);
      break;
    case SDL_TEXTEDITING:
      InjectComposition(e.edit.text, e.edit.start);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as fingers
      if (cursorLocked_) {
        // SDL's y grows downwards, so the vertical step is negated to make upward movement
        // positive.
        InjectRelativeMotion(Vec2(static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)));
      } else {
        InjectMouseMove(FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      int button = FromSdlButton(e.button.button);
      if (button < 0) break;
      // Moves the pointer to the click first, because the button event is reported at the last
      // known mouse position.
      if (!cursorLocked_) InjectMouseMove(FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      InjectMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_MOUSEWHEEL: {
      // A flipped wheel reports the opposite sign, which is undone here so that the same turn
      // gives the same result under either setting.
      float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      InjectWheel(Vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) * sign);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Only a finger going down gets a new number; motion or release of an unknown finger is
      // dropped.
      int id = FingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) break;
      // SDL gives finger positions as shares of the window from the top left: (0.25, 0.25) on 1920
      // x 1080 becomes (480, 810).
      Vec2 pos(e.tfinger.x * screenSize_.x, (1.0f - e.tfinger.y) * screenSize_.y);
      TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                         : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                  : TouchPhase::Moved;
      if (phase == TouchPhase::Ended) {
        // The number is freed only after it was looked up, so the queued release still carries it.
        std::erase_if(systemFingers_, [&](auto& p) { return p.first == e.tfinger.fingerId; });
      }
      InjectFinger(id, phase, pos);
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        SetScreenSize(Vec2(static_cast<float>(e.window.data1), static_cast<float>(e.window.data2)));
      } else if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
        // Leaving is queued as a move numbered -1, which keeps its place among the real moves.
        queue_.push_back(Queued{.kind = EventKind::MouseMove, .down = false, .vec = mousePosition_, .number = -1});
      }
      break;
    default:
      break;
  }
}

void Input::Apply(const Queued& e) {
  switch (e.kind) {
    case EventKind::Key: {
      KeyState& s = State(e.key);
      if (e.down) {
        // Auto-repeat never raises down again, so GetKeyDown fires once per physical press; only
        // RawKeyPressedOrRepeated sees the repeats.
        if (s.held || e.repeat) {
          s.repeated = true;
        } else {
          s.held = true;
          s.down = true;
        }
      } else if (s.held) {
        s.held = false;
        s.up = true;
      }
      break;
    }
    case EventKind::MouseMove:
      if (e.number < 0) {  // the pointer left the window
        mousePresent_ = false;
        break;
      }
      mouseDelta_ += e.vec - mousePosition_;
      mousePosition_ = e.vec;
      mousePresent_ = true;
      pointerEvents_.push_back({PointerAction::Move, kMouseMove, e.vec});
      break;
    case EventKind::MouseButton: {
      KeyCode key = static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + e.number);
      KeyState& s = State(key);
      mousePresent_ = true;
      if (e.down == s.held) break;  // a repeated press or a release without a press
      s.held = e.down;
      (e.down ? s.down : s.up) = true;
      // Buttons become pointer ids -1, -2, -3 and so on, which cannot collide with finger ids, as
      // those start at 0.
      pointerEvents_.push_back({e.down ? PointerAction::Down : PointerAction::Up, -1 - e.number, mousePosition_});
      break;
    }
    case EventKind::Wheel:
      wheel_ += e.vec;
      break;
    case EventKind::Relative:
      // Locked motion feeds the mouse axes only: the position stays put and no pointer event is
      // sent.
      mouseDelta_ += e.vec;
      break;
    case EventKind::Finger:
      ApplyFinger(e.number, e.phase, e.vec);
      break;
    case EventKind::Text:
      // Committed text takes the place of the word being composed, whereas a composition event
      // replaces the previous one whole.
      typed_ += e.text;
      composition_.clear();
      break;
    case EventKind::Composition:
      composition_ = e.text;
      compositionCursor_ = e.number;
      break;
  }
}

void Input::OnFrameBegin() {
  // Tried again each frame, as the window may be created after this service.
  AttachWindow();
}

void Input::OnInput() {
  // Only the one-frame flags are cleared; held lasts until a release is applied.
  for (auto& s : keys_) {
    s.down = s.up = s.repeated = s.consumed = false;
  }
  typed_.clear();
  pointerEvents_.clear();
  mouseDelta_ = Vec2(0);
  wheel_ = Vec2(0);
  std::erase_if(touches_,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (auto& t : touches_) {
    // A touch without events this frame stays Stationary; applying the queue below overrides that,
    // so this reset has to come first.
    t.phase = TouchPhase::Stationary;
    t.delta = Vec2(0);
  }
  // Takes the queue out before applying it, so anything injected from here on waits for the next
  // frame.
  auto queued = std::move(queue_);
  queue_.clear();
  for (const auto& e : queued) Apply(e);
  // Comes last because the axis targets are read from the key states just applied.
  UpdateAxes(Runtime::Current().unscaledDeltaTime());
}

}  // namespace engine
