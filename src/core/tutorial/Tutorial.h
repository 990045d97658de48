// The first match's tutorial: a short list of steps, each shown as a task label sliding in at the side of the
// screen, some with a spinning arrow that points at a thing of the island or at a cell of the bag window. A
// step completes when the player has done what it asks (picked an item up, put it in the hotbar, opened the
// bag, placed a workbench); its label is ticked and fades, a chime plays and the next step begins.
//
// The steps, their texts and the items they name are authored with the match scene; the code gives each kind
// of step its pointing and its completion rule. The tutorial runs only while the tutorial setting is on, and a
// restored saved game ends it at once.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Rotation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Camera;
}  // namespace engine

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace borl {

class InventoryItem;
class TutorialTaskUI;

class Tutorial : public engine::Component {
 public:
  enum class TutorialState : int32_t { Unlock = 0, Hotbar = 1, Inventory = 2, Tree = 3, Workbench = 4, Build = 5 };

  /// One authored step.
  struct TutorialStep {
    TutorialState state = TutorialState::Unlock;
    /// The task label's text; "[inv]" and "[m2]" show the keys bound to the bag and to building.
    std::string text;
    /// The item the step is about; a definition of the item table.
    const InventoryItem* item = nullptr;
    /// Hotbar steps: where on the bag window the arrow points.
    engine::Ref<engine::ui::RectTransform> arrowTargetPos;
  };

  using Template = std::function<void(engine::Object&)>;

  static inline engine::Ref<Tutorial> Instance;

  /// Seconds after the local player first exists before the first step.
  static constexpr float kFirstStepDelay = 5;
  /// The arrow keeps this share of half the canvas away from its edges.
  static constexpr float kArrowEdge = 0.85f;
  /// A target behind the camera is brought just in front of it by this factor.
  static constexpr float kBehindFactor = 1.01f;
  static constexpr const char* kTreeName = "Tree";
  static constexpr const char* kWorkbenchName = "Workbench";

  // --- authored ---
  engine::Ref<engine::ui::RectTransform> tutorialArrow;
  /// The canvas the arrow moves in.
  engine::Ref<engine::ui::RectTransform> canvasRect;
  std::vector<TutorialStep> steps;
  engine::Ref<engine::Object> taskParent;
  /// Fills an inactive task label, which carries a TutorialTaskUI.
  Template taskPrefab;

  // --- state ---
  /// The first step has been scheduled.
  bool started = false;
  /// Set by the build code when the local player places a workbench.
  bool stationPlaced = false;
  engine::Ref<TutorialTaskUI> currentTaskUi;
  /// Steps begun.
  int32_t progress = 0;
  /// The world object the arrow points at.
  engine::Ref<engine::Object> target;

  /// The running step; none before the first and after the last.
  const TutorialStep* CurrentStep() const;

  /// Ends the current step and begins the next; past the last one the tutorial ends.
  void ContinueTutorial();
  /// Points at the nearest thing of the island that gives `item` when picked up.
  void FindItem(const InventoryItem& item);
  /// Points at the nearest tree.
  void FindTree();
  /// Ends the tutorial at once, as a restored saved game does.
  void ForceEndTutorial();
  void Tree() {}

  /// Where the arrow goes for a world point, in the canvas's units from its centre: a point behind the camera
  /// is brought in front of it first, and the result is held inside the canvas's edge.
  static engine::Vec2 ArrowPosition(const engine::Camera& camera, engine::Vec3 world,
                                    const engine::ui::RectTransform& canvas);
  /// The bag-window text with the bound keys in place of the placeholders.
  static std::string WithKeys(const std::string& text);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  /// Whether the step has been done, pointing the arrow on the way.
  bool RunStep(const TutorialStep& step);
  void PointAtTarget();
  void PointAtRect(const engine::ui::RectTransform& rect);
  void ShowArrow(bool shown);
  void End();

  std::optional<size_t> current_;
};

/// One task label: a panel with a box that is ticked when the task is done, and the task's text.
class TutorialTaskUI : public engine::Component {
 public:
  /// The label starts this far to the right and slides into place.
  static constexpr float kStartPad = 240;
  /// Share of the remaining slide closed per second.
  static constexpr float kSlideRate = 6;

  engine::Ref<engine::ui::Image> overlay;
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Text> item;
  /// The ticked box.
  engine::ui::Sprite checkedBox;
  float desiredPad = kStartPad;
  float fadeStart = 1.5f;
  /// Seconds of the fade after the task is done.
  float fadeTime = 1.5f;
  float padUp = 0;
  /// The sliding panel.
  engine::Ref<engine::ui::RectTransform> rect;

  /// Shows the task's text with its keys.
  void SetItem(const InventoryItem* shownItem, const std::string& text);
  /// Ticks the box and fades the label away, then removes it.
  void StartFade();
  void DestroySelf();

 protected:
  void OnCreate() override;
  void OnUpdate() override;
};

/// The tutorial's arrow: it turns slowly and pulses.
class TutorialArrow : public engine::Component {
 public:
  static constexpr float kTurnDegreesPerSecond = 22;
  static constexpr float kBaseScale = 0.85f;
  static constexpr float kPulse = 0.3f;
  static constexpr float kPulseRate = 0.25f;
  static constexpr float kScaleRate = 2;

  /// The pulse's triangle wave: from 0 up to kPulse and back, with the game time.
  static float Pulse(float gameTime);

 protected:
  void OnUpdate() override;

 private:
  float angle_ = 0;
};

}  // namespace borl
