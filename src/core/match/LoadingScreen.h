// The full-screen cover shown while a match scene loads and its island is built: a progress bar, a status
// line, and one row per player that turns green when that player has finished loading.
//
// One per scene that has one; the last created is `Instance`. The cover's look is authored; this component
// fades it, feeds it and fills its rows. On the host it also keeps re-sending the start packet, every 5 s
// until the match is playing, to players who never said that they began to load.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/match/NetworkController.h"
#include "core/match/PlayerLoading.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace borl {

class LoadingScreen : public engine::Component {
 public:
  static inline engine::Ref<LoadingScreen> Instance;

  static constexpr const char* kLoadingText = "<color=#FF0000>加载中</color>";
  static constexpr const char* kReadyText = "<color=#00ff00>已就绪</color>";
  /// Seconds between the host's checks for players who never began to load; also the delay of the first.
  static constexpr float kCheckInterval = 5.0f;

  // --- authored ---
  engine::Ref<engine::ui::Text> text;
  /// Scaled horizontally by the progress.
  engine::Ref<engine::ui::Image> loadingBar;
  /// The cover itself.
  engine::Ref<engine::Object> background;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  /// Parent of the player rows.
  engine::Ref<engine::Object> loadingParent;
  /// One player row: it carries a PlayerLoading, or texts named "Name" and "Status" for one.
  std::function<void(engine::Object&)> loadingPlayerPrefab;
  /// Parts shown only while the world is built.
  std::vector<engine::Ref<engine::Object>> loadingObject;
  /// This cover belongs to the match scene: it shows the player rows.
  bool loadingInGame = false;

  // --- state ---
  /// Progress, 0..1.
  float desiredLoad = 0;
  /// Player id to "has finished loading".
  std::array<bool, NetworkController::maxPlayers> players{};
  float currentFadeTime = 0;
  float desiredAlpha = 0;
  float totalFadeTime() const { return totalFadeTime_; }
  /// The cover's overall alpha.
  float Alpha() const { return alpha_; }

  /// Fades the cover in over `fadeTime` seconds; 0 makes it opaque at once.
  void Show(float fadeTime);
  /// Fades the cover out over `fadeTime` seconds, then hides its background.
  void Hide(float fadeTime);
  void SetText(const std::string& s, float loadProgress);
  /// The island is built: the building parts go and the player rows show.
  void FinishLoading();
  /// Player `id` has finished loading. An id outside the player table is ignored.
  void UpdateStatuses(int32_t id);
  /// One row for each name of the match being loaded, in order.
  void InitLoadingPlayers();
  /// Host: sends the start packet again to every player who never began to load.
  void CheckAllPlayersLoading();
  void HideStuff();

  /// The rows made by InitLoadingPlayers, in order.
  const std::vector<engine::Ref<PlayerLoading>>& Rows() const { return rows_; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  void SetAlpha(float alpha);

  float alpha_ = 0;
  float totalFadeTime_ = 1;
  std::vector<engine::Ref<PlayerLoading>> rows_;
};

}  // namespace borl
