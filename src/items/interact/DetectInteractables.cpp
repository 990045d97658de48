#include "items/interact/DetectInteractables.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/ui/WorldOverlay.h"
#include "items/Interactable.h"
#include "player/movement/PlayerMovement.h"

namespace borl {
namespace {

// The interactable of a collider: a component on the collider's own object that implements the interface.
std::pair<engine::Component*, Interactable*> InteractableOn(engine::Object& object) {
  for (size_t i = 0; i < object.ComponentCount(); ++i) {
    engine::Component& component = object.ComponentAt(i);
    if (auto* interactable = dynamic_cast<Interactable*>(&component)) return {&component, interactable};
  }
  return {nullptr, nullptr};
}

}  // namespace

void DetectInteractables::OnCreate() {
  Instance = this;
  if (interactUiPrefab) {
    engine::Object& label = engine::Object::Instantiate(interactUiPrefab);
    interactUi = label;
    if (auto* text = label.GetInChildren<engine::ui::WorldLabel>(true)) interactText = *text;
    label.SetActive(false);
  }
}

void DetectInteractables::OnStart() {
  if (!playerCam && PlayerMovement::Instance) playerCam = PlayerMovement::Instance->playerCam;
}

void DetectInteractables::OnDestroy(engine::DestroyReason /*reason*/) {
  if (Instance.TryGet() == this) Instance.Reset();
  if (interactUi) interactUi->Destroy();
}

Interactable* DetectInteractables::currentInteractable() const {
  return current_ ? interactable_ : nullptr;
}

void DetectInteractables::SetCurrentInteractable(Interactable* interactable) {
  interactable_ = interactable;
  if (auto* component = dynamic_cast<engine::Component*>(interactable)) {
    current_ = *component;
  } else {
    current_.Reset();
  }
}

void DetectInteractables::Clear() {
  // The collider and the interactable go together, so a gone interactable never leaves its collider current.
  currentCollider.Reset();
  SetCurrentInteractable(nullptr);
}

void DetectInteractables::FadeTo(float alpha, float seconds) {
  targetAlpha_ = alpha;
  fadeSpeed_ = seconds > 0 ? 1.0f / seconds : 0;
  if (seconds <= 0) alpha_ = alpha;
}

void DetectInteractables::ShowName() {
  if (!interactText) return;
  Interactable* interactable = currentInteractable();
  interactText->text = interactable != nullptr ? interactable->GetName() : std::string();
}

void DetectInteractables::OnUpdate() {
  if (fadeSpeed_ > 0) {
    float step = fadeSpeed_ * engine::Time::DeltaTime();
    alpha_ = alpha_ < targetAlpha_ ? std::min(targetAlpha_, alpha_ + step) : std::max(targetAlpha_, alpha_ - step);
  }
  if (interactText) interactText->color.a = alpha_;
  // Faded out, the label goes, plate and all.
  if (interactUi && alpha_ <= 0 && targetAlpha_ <= 0 && interactUi->ActiveSelf()) interactUi->SetActive(false);
  if (!playerCam && PlayerMovement::Instance) playerCam = PlayerMovement::Instance->playerCam;
  if (!playerCam) return;

  engine::Transform& cam = playerCam->transform();
  auto hit = engine::PhysicsWorld::Get().SphereCast(cam.Position(), kSweepRadius, cam.Forward(), kSweepLength,
                                                    whatIsInteractable, engine::QueryTriggers::Collide,
                                                    engine::StartingOverlaps::Include);
  if (!hit || !hit->collider) {
    if (currentCollider || current_) Clear();
    if (targetAlpha_ != 0) FadeTo(0, kFadeOutTime);
    return;
  }
  engine::Collider& collider = hit->collider.Get();
  if (currentCollider.TryGet() == &collider && currentInteractable() != nullptr) {
    ShowName();
    return;
  }
  if (!collider.IsTrigger()) {
    // A solid keeps only what is still on offer. Once the offered trigger or its whole object is taken away (a
    // started shrine, the wheel as the ship sails), the label goes although the solid behind it stays in view.
    if (!currentCollider || currentInteractable() == nullptr) {
      if (currentCollider || current_) Clear();
      if (targetAlpha_ != 0) FadeTo(0, kFadeOutTime);
    }
    return;
  }
  auto [component, interactable] = InteractableOn(collider.GetObject());
  if (interactable == nullptr) {
    // A trigger that offers nothing: what was offered before is no longer in view.
    if (currentCollider || current_) Clear();
    if (targetAlpha_ != 0) FadeTo(0, kFadeOutTime);
    return;
  }
  SetCurrentInteractable(interactable);
  currentCollider = collider;
  if (interactUi) {
    interactUi->SetActive(true);
    auto bounds = collider.GetBounds();
    interactUi->transform().SetPosition(collider.GetObject().transform().Position() +
                                        engine::Vec3(0, bounds.Extents().y, 0));
  }
  ShowName();
  FadeTo(1, kFadeInTime);
}

}  // namespace borl
