// The one entry through which the game asks for an ad. A rewarded video (kind 3) goes to the phone's
// rewarded-video bridge with the caller's actions; every other kind number is handed to the phone's side
// unchanged, which decides what to show. The call returns at once; the reward comes later, at most once.
//
// Ad kinds: 1 banner, 2 full-screen video, 3 rewarded video, 4 interstitial, 5 splash, 6 native,
// 7 half interstitial.
#pragma once

#include <functional>

namespace borl {

class AdMgrHelper {
 public:
  using Action = std::function<void()>;

  static constexpr int kRewardedVideo = 3;

  /// Always true: whether anything shows is the phone's affair. `successCall` runs once when a rewarded
  /// video was watched to the end, `failCall` once when it was not; either may be empty. A video that cannot
  /// be asked for runs `failCall` before this returns, so a caller that pauses for the video pauses first.
  static bool ShowAD(int type, Action successCall = {}, Action failCall = {});
};

}  // namespace borl
