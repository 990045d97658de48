// What the stand-in activity shows for a rewarded video: a short modal placeholder on real time, so it runs on
// while the game is paused. Watched to the end it answers "1"; skipped it answers "0". The answer goes to the
// object "SDK" as the message "ADCallBackCS", which arrives on a later frame.
#pragma once

#include <string>

#include "engine/scene/Runtime.h"

namespace borl::standins {

class VideoAdPlaceholder : public engine::Component {
 public:
  /// The launch settings: how long a video lasts (real seconds), and whether the player watches it to the
  /// end ("finish") or skips it ("skip").
  static constexpr const char* kSecondsSetting = "standins.video.seconds";
  static constexpr const char* kChoiceSetting = "standins.video";
  static constexpr float kDefaultSeconds = 3.0f;
  /// Real seconds before the player skips.
  static constexpr float kSkipAfter = 1.0f;

  /// Shows one video on an object of its own, kept across scene loads until it has answered.
  static void Show();

  float seconds = kDefaultSeconds;
  bool skip = false;

 protected:
  void OnStart() override { StartRoutine(Play()); }

 private:
  engine::Routine Play();
  void Answer(const char* answer);
};

}  // namespace borl::standins
