// Small pieces of the match's screens: the pop-up message box, the black fade, the back key of a screen and
// one statistics row of the game-over screen.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace borl {

/// A message box that grows in from nothing and waits for its OK button.
class StatusMessage : public engine::Component {
 public:
  static inline engine::Ref<StatusMessage> Instance;
  static constexpr float kGrowRate = 25;

  engine::Ref<engine::ui::Text> statusText;
  /// The box; its parent is what shows and hides.
  engine::Ref<engine::Object> status;
  glm::vec3 defaultScale{1};

  void DisplayMessage(const std::string& message);
  void OkayDokay();

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;
};

/// A full-screen black image that fades in and out on real time.
class FadeScreen : public engine::Component {
 public:
  static inline engine::Ref<FadeScreen> Instance;

  engine::Ref<engine::ui::Image> blackImg;

  void StartFade(float alpha, float duration);

 protected:
  void OnCreate() override;
  void OnDestroy(engine::DestroyReason reason) override;
};

/// The back key (Escape) presses a screen's back button.
class EscapeUI : public engine::Component {
 public:
  engine::Ref<engine::ui::Button> backBtn;

 protected:
  void OnUpdate() override;
};

/// One statistic of a player on the game-over screen: its label and whole value.
class StatPrefab : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> statName;
  engine::Ref<engine::ui::Text> statValue;
  const std::map<std::string, std::string> strs;

  StatPrefab();
  /// A key outside the match's statistics is refused.
  void SetStat(const std::string& key, int32_t value);
};

}  // namespace borl
