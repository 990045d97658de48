/*
 * Runs an authored list of steps as a small state machine polled once a frame. OnUpdate waits for
 * the local player, schedules ContinueTutorial once, and from then on asks RunStep whether the
 * current step is done; a true answer calls ContinueTutorial again, which fades the old label,
 * builds the next one and looks for a world target. Steps complete by reading shared state, such
 * as the unlock record, the bag window and stationPlaced, rather than by being notified. The label
 * and arrow components animate themselves in their own updates.
 */
#include "core/tutorial/Tutorial.h"

#include <algorithm>
#include <limits>

#include "combat/hit/Hitable.h"
#include "core/settings/CurrentSettings.h"
#include "core/settings/PlayerSave.h"
#include "core/settings/SaveManager.h"
#include "engine/math/Scalar.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/system/KeyValueStore.h"
#include "engine/system/Log.h"
#include "engine/system/XmlRecord.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "items/loot/PickupInteract.h"
#include "items/registry/InventoryItem.h"
#include "items/unlocks/UiEvents.h"
#include "platform/analytics/Reporter.h"
#include "player/bindings/InputManager.h"
#include "player/movement/PlayerMovement.h"
#include "presentation/audio/UiSfx.h"
#include "world/registry/ResourceManager.h"

namespace borl {
namespace {

constexpr const char* kStartEvent = "Start_Teach";
constexpr const char* kFinishEvent = "Finish_Teach";
constexpr const char* kInventoryKey = "[inv]";
constexpr const char* kBuildKey = "[m2]";

/// The nearest registered object for which `fits` holds, measured from the local player.
template <class Fits>
engine::Object* Nearest(Fits fits) {
  auto* registry = ResourceManager::Instance.TryGet();
  auto* player = PlayerMovement::Instance.TryGet();
  // Without a registry or a local player there is nothing to search or measure from, so callers
  // get the same null as for no match.
  if (registry == nullptr || player == nullptr) return nullptr;
  glm::vec3 from = player->GetObject().transform().Position();
  engine::Object* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& [id, ref] : registry->list) {
    engine::Object* object = ref.TryGet();
    if (object == nullptr || object->IsDestroying() || !fits(*object)) continue;
    float d = glm::distance(from, object->transform().Position());
    // The strict comparison keeps the object met first when two are equally far.
    if (d < bestDistance) {
      bestDistance = d;
      best = object;
    }
  }
  return best;
}

/// Whether a hotbar cell of the bag holds the item.
bool InHotbar(const InventoryItem* item) {
  auto* bag = InventoryUI::Instance.TryGet();
  if (bag == nullptr || item == nullptr) return false;
  return std::any_of(bag->hotkeyCells.begin(), bag->hotkeyCells.end(), [item](const engine::Ref<InventoryCell>& c) {
    // Items are matched by id, so two definition objects with the same id count as one item.
    return c && c->currentItem && c->currentItem->id == item->id;
  });
}

bool BagOpen() {
  auto* bag = InventoryUI::Instance.TryGet();
  return bag != nullptr && bag->IsOpen();
}

// Reads the unlock record and not the bag, so an item that was hard-unlocked before its step began
// completes the step on its first check.
bool Obtained(const InventoryItem* item) {
  auto* unlocks = UiEvents::Instance.TryGet();
  return unlocks != nullptr && item != nullptr && unlocks->IsHardUnlocked(item->id);
}

/// The tutorial setting: the settings component's while the menu's is alive, else the stored record's, whose
/// default is on.
bool TutorialSettingOn() {
  if (CurrentSettings::Instance) return CurrentSettings::Instance->tutorial;
  auto& store = engine::Runtime::Current().Service<engine::KeyValueStore>();
  if (!store.Has(SaveManager::kStoreKey)) return PlayerSave{}.tutorial;
  try {
    std::optional<PlayerSave> stored = engine::ReadXml<PlayerSave>(store.GetString(SaveManager::kStoreKey));
    // A read that yields no record falls back to the default, just as a missing or damaged one
    // does.
    return stored ? stored->tutorial : PlayerSave{}.tutorial;
  } catch (const engine::XmlError&) {
    // The settings keeper reports a damaged record when it loads it; here it only means the default.
    return PlayerSave{}.tutorial;
  }
}

// The search resumes behind the inserted text, so a replacement that contains the placeholder is
// not replaced again. `from` must not be empty, because an empty pattern would match at each
// position and the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

// --- the tutorial ---

void Tutorial::OnCreate() {
  Instance = this;
}

void Tutorial::OnDestroy(engine::DestroyReason) {
  // Clears the shared reference only while it still names this object, so a later tutorial that
  // has taken it over stays registered.
  if (Instance.TryGet() == this) Instance.Reset();
}

void Tutorial::OnStart() {
  ShowArrow(false);
  if (!TutorialSettingOn()) End();
}

const Tutorial::TutorialStep* Tutorial::CurrentStep() const {
  // The bounds check covers a step list that was shortened while a step was running.
  if (!current_ || *current_ >= steps.size()) return nullptr;
  return &steps[*current_];
}

// Serves both as the delayed first start and as the move from one step to the next. `progress` is
// the index of the step to begin: with two steps, the first call runs step 0 and leaves 1, the
// second runs step 1 and leaves 2, and the third finds 2 >= 2, sends the finish event and ends.
void Tutorial::ContinueTutorial() {
  if (auto* label = currentTaskUi.TryGet()) label->StartFade();
  currentTaskUi.Reset();
  UiSfx::PlayTaskComplete();
  if (progress >= static_cast<int32_t>(steps.size())) {
    Reporter::Event(kFinishEvent);
    current_.reset();
    End();
    return;
  }
  if (progress == 0) Reporter::Event(kStartEvent);
  current_ = static_cast<size_t>(progress);
  ++progress;
  const TutorialStep& step = steps[*current_];

  if (taskPrefab && taskParent) {
    engine::Object& label = engine::Object::Instantiate(taskPrefab, engine::Vec3(0));
    label.SetParent(taskParent.TryGet(), false);
    if (auto* ui = label.Get<TutorialTaskUI>()) {
      ui->SetItem(step.item, step.text);
      // Kept so that the next call can fade this label; a label without the component is not
      // tracked.
      currentTaskUi = ui;
    }
  }
  // The search runs once, as the step begins, and the arrow then follows that object. Hotbar,
  // Inventory, Workbench and Build steps need no world target.
  if (step.state == TutorialState::Tree) {
    FindTree();
  } else if (step.state == TutorialState::Unlock && step.item != nullptr) {
    FindItem(*step.item);
  }
}

void Tutorial::FindItem(const InventoryItem& item) {
  engine::Object* found = Nearest([&item](engine::Object& o) {
    auto* pickup = o.GetInChildren<PickupInteract>(true);
    return pickup != nullptr && pickup->item != nullptr && pickup->item->id == item.id;
  });
  // With no match the earlier target is left as it was.
  if (found != nullptr) target = found;
}

void Tutorial::FindTree() {
  engine::Object* found = Nearest([](engine::Object& o) {
    auto* tree = o.GetInChildren<HitableTree>(true);
    return tree != nullptr && tree->entityName == kTreeName;
  });
  if (found == nullptr) {
    engine::log::Error("didnt find tree");
    return;
  }
  target = found;
}

void Tutorial::ForceEndTutorial() {
  // Dropping the step first means a further update finds nothing to run. Unlike the regular end,
  // this path sends no finish event.
  current_.reset();
  End();
}

void Tutorial::End() {
  ShowArrow(false);
  GetObject().Destroy();
}

void Tutorial::OnUpdate() {
  if (!started) {
    if (PlayerMovement::Instance) {
      // Set when the first step is scheduled, not when it begins, so the call is queued once.
      // During the delay CurrentStep returns null and updates do nothing.
      started = true;
      Invoke(&Tutorial::ContinueTutorial, kFirstStepDelay);
    }
    return;
  }
  const TutorialStep* step = CurrentStep();
  if (step == nullptr) return;
  if (RunStep(*step)) ContinueTutorial();
}

// Unlock, Tree, Hotbar and Workbench steps need an item, since their tests stay false for a null
// one. The arrow is hidden before true is returned wherever the step may have left it showing.
bool Tutorial::RunStep(const TutorialStep& step) {
  switch (step.state) {
    case TutorialState::Unlock:
    case TutorialState::Tree:
      if (Obtained(step.item)) {
        ShowArrow(false);
        return true;
      }
      PointAtTarget();
      return false;
    case TutorialState::Hotbar: {
      bool open = BagOpen();
      // Both conditions must hold in the same frame, so an item already in the hotbar still waits
      // until the bag is opened.
      if (open && InHotbar(step.item)) {
        ShowArrow(false);
        return true;
      }
      if (open && step.arrowTargetPos) {
        PointAtRect(*step.arrowTargetPos);
      } else {
        ShowArrow(false);
      }
      return false;
    }
    case TutorialState::Inventory:
      return BagOpen();
    case TutorialState::Workbench:
      if (InHotbar(step.item)) {
        ShowArrow(false);
        return true;
      }
      return false;
    case TutorialState::Build:
      // The flag is not cleared here, so a workbench placed during an earlier step completes this
      // one at once.
      if (stationPlaced) {
        ShowArrow(false);
        return true;
      }
      return false;
  }
  return false;
}

void Tutorial::ShowArrow(bool shown) {
  if (tutorialArrow) tutorialArrow->GetObject().SetActive(shown);
}

void Tutorial::PointAtTarget() {
  engine::Camera* camera = engine::Camera::Main();
  // Checked on each call because any of these can be absent; the arrow is then hidden instead of
  // staying at an old place.
  if (!target || camera == nullptr || !tutorialArrow || !canvasRect) {
    ShowArrow(false);
    return;
  }
  ShowArrow(true);
  tutorialArrow->anchoredPosition = ArrowPosition(*camera, target->transform().Position(), *canvasRect);
}

void Tutorial::PointAtRect(const engine::ui::RectTransform& rect) {
  if (!tutorialArrow || !canvasRect) return;
  ShowArrow(true);
  engine::ui::RectTransform& canvas = *canvasRect;
  // Subtracting the rectangle's centre makes the position relative to the middle of the canvas,
  // wherever its local origin lies.
  engine::Vec2 local = canvas.ScreenToLocal(rect.ScreenCenter()) - canvas.LocalRect().Center();
  // On a canvas 1000 units wide this is 1000 * 0.5 * 0.85 = 425, so a local x of 600 is held at
  // 425.
  engine::Vec2 half = canvas.Size() * 0.5f * kArrowEdge;
  tutorialArrow->anchoredPosition = glm::clamp(local, -half, half);
}

engine::Vec2 Tutorial::ArrowPosition(const engine::Camera& camera, engine::Vec3 world,
                                     const engine::ui::RectTransform& canvas) {
  const engine::Transform& eye = camera.GetObject().transform();
  engine::Vec3 origin = eye.Position();
  engine::Vec3 forward = eye.Forward();
  engine::Vec3 v = world - origin;
  // A point behind the camera would project mirrored. Removing 1.01 times its forward part leaves
  // it slightly ahead with its sideways offset unchanged: at -10 along the view it becomes -10 +
  // 10.1 = 0.1. The length test keeps a zero vector out of normalize.
  if (glm::length(v) > 0 && glm::dot(forward, glm::normalize(v)) <= 0) {
    world = origin + (v - forward * glm::dot(forward, v) * kBehindFactor);
  }
  engine::Vec3 screen = camera.WorldToScreenPoint(world);
  engine::Vec2 local = canvas.ScreenToLocal(engine::Vec2(screen.x, screen.y)) - canvas.LocalRect().Center();
  engine::Vec2 half = canvas.Size() * 0.5f * kArrowEdge;
  return glm::clamp(local, -half, half);
}

std::string Tutorial::WithKeys(const std::string& text) {
  std::string shown = text;
  // The brackets belong to the placeholder and are put back around the key's name, so "[inv]" with
  // a key named Tab reads "[Tab]".
  ReplaceAll(shown, kInventoryKey, "[" + InputManager::Name(InputManager::inventory) + "]");
  ReplaceAll(shown, kBuildKey, "[" + InputManager::Name(InputManager::rightClick) + "]");
  return shown;
}

// --- a task label ---

void TutorialTaskUI::OnCreate() {
  desiredPad = kStartPad;
  // Applied at creation so that the label already stands at its start offset before its first
  // update.
  if (rect) rect->anchoredPosition = engine::Vec2(desiredPad, 0);
}

void TutorialTaskUI::SetItem(const InventoryItem*, const std::string& text) {
  if (item) item->text = Tutorial::WithKeys(text);
}

void TutorialTaskUI::StartFade() {
  if (icon) icon->sprite = checkedBox;
  if (icon) icon->CrossFadeAlpha(0, fadeTime, true);
  if (item) item->CrossFadeAlpha(0, fadeTime, true);
  if (overlay) overlay->CrossFadeAlpha(0, fadeTime, true);
  // Uses the same time as the fades, so the label is removed as they end.
  Invoke(&TutorialTaskUI::DestroySelf, fadeTime);
}

void TutorialTaskUI::DestroySelf() {
  GetObject().Destroy();
}

void TutorialTaskUI::OnUpdate() {
  // At 60 frames a second the share is 0.1, so the offset goes 240, 216, 194.4 and so on. The
  // clamp matters for frames longer than a sixth of a second, which would otherwise carry the
  // label past 0.
  float share = std::clamp(kSlideRate * engine::Time::DeltaTime(), 0.0f, 1.0f);
  desiredPad += (0 - desiredPad) * share;
  if (rect) rect->anchoredPosition = engine::Vec2(desiredPad, 0);
}

// --- the arrow ---

float TutorialArrow::Pulse(float gameTime) {
  // The wave climbs to 0.3 in 1.2 seconds and is back at 0 after 2.4.
  return engine::PingPong(gameTime * kPulseRate, kPulse);
}

void TutorialArrow::OnUpdate() {
  engine::Transform& t = GetObject().transform();
  float dt = engine::Time::DeltaTime();
  // Wrapping keeps the angle small, so a long session does not cost float precision.
  angle_ = engine::Repeat(angle_ + kTurnDegreesPerSecond * dt, 360);
  t.SetLocalEulerAngles(engine::Vec3(0, 0, angle_));
  // The goal moves between 0.85 and 1.15, and the scale trails behind it by the share below.
  float goal = kBaseScale + Pulse(static_cast<float>(engine::Time::Now()));
  float share = std::clamp(kScaleRate * dt, 0.0f, 1.0f);
  // Only x is read and then written to both axes, which keeps the arrow's proportions.
  float scale = t.LocalScale().x + (goal - t.LocalScale().x) * share;
  t.SetLocalScale(engine::Vec3(scale, scale, 1));
}

}  // namespace borl
