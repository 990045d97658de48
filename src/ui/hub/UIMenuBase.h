// The base of every screen of the game. The hub drives a screen through seven operations: Setup once when it
// is registered, Init each time it opens, Suspend and Resume when another screen goes over it and away again,
// Cleanup when it closes, and the close action of its close button. A screen is authored inactive with its
// panel in a child named "Wrapper", which Init usually zooms in.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/system/EnumNames.h"
#include "engine/ui/RectTransform.h"

namespace borl {

class UIMenuBase : public engine::Component {
 public:
  /// The registry key of each screen; the values are fixed.
  enum class MenuType : int32_t {
    None = 0,
    Save = 1,
    Toast = 2,
    BornAd = 3,
    Lottery = 4,
    Rank = 5,
    Revive = 6,
    Room = 7,
    Loading = 8,
    Chat = 9,
    Friend = 10,
    MyPlayerCard = 11,
    PlayerIconSetting = 12,
    OtherPlayerCard = 13,
    Role = 14,
    RoleDetails = 15,
    PlayerInfo = 16,
    Feedback = 17,
    Question = 18,
    Setting = 19,
    Introduction = 20,
    LockTips = 21,
    GameOver = 22,
    DailyAttendance = 23,
    Pet = 24,
    /// The page of the desktop client's achievements.
    Achievement = 25,
  };

  /// Which screen this is.
  MenuType MenuID = MenuType::None;
  /// The child "Wrapper"'s rectangle, found by Setup; empty when the screen has none.
  engine::Ref<engine::ui::RectTransform> wrapper;
  /// Whether the back key (Escape) closes this screen while it is the current one. A screen that must stay
  /// (a loading curtain) still takes the key, so nothing under it reacts.
  bool closedByBackKey = true;

  /// Finds the wrapper. Called once, when the hub registers the screen.
  virtual void Setup();
  /// Fills the screen; called on every opening.
  virtual void Init() {}
  /// Zooms the wrapper in from nothing in kZoomSeconds, with an overshoot, on real time.
  virtual void ZoomInWrapper();
  virtual void Suspend() {}
  virtual void Resume() {}
  /// Called when the hub closes the screen, before it is hidden.
  virtual void Cleanup() {}
  /// The close button: closes the screen as an overlay or pops it off the stack, whichever it is.
  virtual void UIResponse_Close();
  /// The back key went down while this screen was the current one, or under notices that let it through.
  /// Returns whether the screen took the key.
  virtual bool OnBackKey();

  /// Seconds of the pop-up zoom in and out.
  static constexpr float kZoomSeconds = 0.25f;
};

}  // namespace borl

template <>
struct engine::EnumNames<borl::UIMenuBase::MenuType> {
  using T = borl::UIMenuBase::MenuType;
  static constexpr std::string_view kType = "MenuType";
  static constexpr engine::EnumEntry<T> kEntries[] = {
      {T::None, "None"},
      {T::Save, "Save"},
      {T::Toast, "Toast"},
      {T::BornAd, "BornAd"},
      {T::Lottery, "Lottery"},
      {T::Rank, "Rank"},
      {T::Revive, "Revive"},
      {T::Room, "Room"},
      {T::Loading, "Loading"},
      {T::Chat, "Chat"},
      {T::Friend, "Friend"},
      {T::MyPlayerCard, "MyPlayerCard"},
      {T::PlayerIconSetting, "PlayerIconSetting"},
      {T::OtherPlayerCard, "OtherPlayerCard"},
      {T::Role, "Role"},
      {T::RoleDetails, "RoleDetails"},
      {T::PlayerInfo, "PlayerInfo"},
      {T::Feedback, "Feedback"},
      {T::Question, "Question"},
      {T::Setting, "Setting"},
      {T::Introduction, "Introduction"},
      {T::LockTips, "LockTips"},
      {T::GameOver, "GameOver"},
      {T::DailyAttendance, "DailyAttendance"},
      {T::Pet, "Pet"},
      {T::Achievement, "Achievement"},
  };
};
