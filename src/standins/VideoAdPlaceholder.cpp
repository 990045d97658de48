/*
 * Opens a dialog with two answer buttons and adds a component whose routine refreshes the
 * countdown and answers by itself when the time runs out. Show copies the launch settings into the
 * component's fields, and Play takes its length and outcome from them. Buttons and routine both
 * reply through Send, so the game receives the same message whichever of them answered.
 */
#include "standins/VideoAdPlaceholder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/Time.h"
#include "engine/system/LaunchConfig.h"
#include "engine/system/Log.h"
#include "standins/StandInDialog.h"

namespace borl::standins {

namespace {

constexpr const char* kAnswerObject = "SDK";
constexpr const char* kAnswerMethod = "ADCallBackCS";
constexpr const char* kWatched = "1";
constexpr const char* kSkipped = "0";
constexpr float kTick = 0.25f;  // real seconds between updates of the countdown

std::string Countdown(float secondsLeft) {
  // Rounds up, so 2.25 seconds left reads as 3, and 0 appears only when the time is over.
  return fmt::format("广告播放中……\n还剩 {} 秒", static_cast<int>(std::ceil(std::max(0.0f, secondsLeft))));
}

void Send(const char* answer) {
  engine::Runtime::Current().SendMessage(kAnswerObject, kAnswerMethod, answer);
}

}  // namespace

void VideoAdPlaceholder::Show() {
  const auto& config = engine::LaunchConfig::Get();
  float seconds = std::max(0.0f, static_cast<float>(config.Float(kSecondsSetting, kDefaultSeconds)));
  engine::Object& dialog =
      StandInDialog::Open(kObjectName, "视频广告", Countdown(seconds),
                          {{kSkipLabel, &VideoAdPlaceholder::SendSkipped, engine::ui::kit::Tone::Quiet},
                           {kFinishLabel, &VideoAdPlaceholder::SendWatched, engine::ui::kit::Tone::Primary}});
  auto& video = dialog.Add<VideoAdPlaceholder>();
  video.seconds = seconds;
  video.skip = config.String(kChoiceSetting, "") == "skip";
  engine::log::Info("stand-in video: {} s", seconds);
}

void VideoAdPlaceholder::SendWatched() {
  Send(kWatched);
}

void VideoAdPlaceholder::SendSkipped() {
  Send(kSkipped);
}

engine::Routine VideoAdPlaceholder::Play() {
  // With the defaults a skipping player answers after 1 second, while a video of 0.5 seconds is
  // skipped at 0.5.
  float left = skip ? std::min(seconds, kSkipAfter) : seconds;
  double end = engine::Time::UnscaledNow() + left;
  while (engine::Time::UnscaledNow() < end) {
    StandInDialog::Body(GetObject()).text = Countdown(static_cast<float>(end - engine::Time::UnscaledNow()));
    // The last wait is cut to the time left, so the routine does not sleep a whole tick past the
    // end.
    co_await engine::RealSeconds(std::min(kTick, static_cast<float>(end - engine::Time::UnscaledNow())));
  }
  // Going on here would send a second answer for the same video.
  if (GetObject().IsDestroying()) co_return;  // a button answered in this frame
  if (skip) {
    SendSkipped();
  } else {
    SendWatched();
  }
  GetObject().Destroy();
}

}  // namespace borl::standins
