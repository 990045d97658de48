#include "standins/VideoAdPlaceholder.h"

#include <algorithm>

#include "engine/system/LaunchConfig.h"
#include "engine/system/Log.h"

namespace borl::standins {

namespace {

constexpr const char* kObjectName = "StandInVideo";
constexpr const char* kAnswerObject = "SDK";
constexpr const char* kAnswerMethod = "ADCallBackCS";
constexpr const char* kWatched = "1";
constexpr const char* kSkipped = "0";

}  // namespace

void VideoAdPlaceholder::Show() {
  const auto& config = engine::LaunchConfig::Get();
  engine::Object& object = engine::Object::Create(kObjectName);
  object.DontDestroyOnLoad();
  auto& video = object.Add<VideoAdPlaceholder>();
  video.seconds = std::max(0.0f, static_cast<float>(config.Float(kSecondsSetting, kDefaultSeconds)));
  video.skip = config.String(kChoiceSetting, "finish") == "skip";
  engine::log::Info("stand-in video: {} s, {}", video.seconds, video.skip ? "skipped" : "watched to the end");
}

engine::Routine VideoAdPlaceholder::Play() {
  // TODO(Canvas): draw the modal placeholder with its countdown and its skip button over the game.
  // TODO(Input): let a press of the skip button or Escape skip the video.
  if (skip) {
    co_await engine::RealSeconds(std::min(seconds, kSkipAfter));
    Answer(kSkipped);
  } else {
    co_await engine::RealSeconds(seconds);
    Answer(kWatched);
  }
}

void VideoAdPlaceholder::Answer(const char* answer) {
  engine::Runtime::Current().SendMessage(kAnswerObject, kAnswerMethod, answer);
  GetObject().Destroy();
}

}  // namespace borl::standins
