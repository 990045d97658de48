// What the stand-in activity shows for a rewarded video: a short modal placeholder that counts down on real
// time, so it runs on while the game is paused. Watched to the end, or finished with its button, it answers
// "1"; skipped it answers "0". The answer goes to the object "SDK" as the message "ADCallBackCS", which
// arrives on a later frame.
#pragma once

#include "engine/scene/Runtime.h"

namespace borl::standins {

class VideoAdPlaceholder : public engine::Component {
 public:
  /// The launch settings: how long a video lasts (real seconds), and whether the player skips it by
  /// itself after a moment ("skip") instead of waiting for a press or the end.
  static constexpr const char* kSecondsSetting = "standins.video.seconds";
  static constexpr const char* kChoiceSetting = "standins.video";
  static constexpr const char* kObjectName = "StandInVideo";
  static constexpr const char* kSkipLabel = "跳过";
  static constexpr const char* kFinishLabel = "看完";
  static constexpr float kDefaultSeconds = 3.0f;
  /// Real seconds before a player who skips does so.
  static constexpr float kSkipAfter = 1.0f;

  /// Opens one video's placeholder.
  static void Show();
  /// The answers, sent at most once for each video.
  static void SendWatched();
  static void SendSkipped();

  float seconds = kDefaultSeconds;
  bool skip = false;

 protected:
  void OnStart() override { StartRoutine(Play()); }

 private:
  engine::Routine Play();
};

}  // namespace borl::standins
