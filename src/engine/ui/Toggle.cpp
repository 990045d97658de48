/*
 * Keeps an on/off state, its graphics and its group in step. Clicks and setters meet in Set, which
 * stores the state, refreshes the graphics, lets the group turn its other members off, then raises
 * the event. The others' off events therefore come before this toggle's on event, and come even
 * when this one is set without notifying.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
  Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
  Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) {
    ShowGraphic();
    return;
  }
  isOn_ = on;
  ShowGraphic();
  if (on && group_) group_->TurnedOn(*this);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_) group_->Remove(*this);
  group_ = group;
  if (group) {
    group->Add(*this);
    if (isOn_) group->TurnedOn(*this);
  }
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (!IsActiveAndEnabled() || !IsInteractable() || !IsPrimary(e)) return;
  // Only clicks are held back here; SetIsOn(false) can still leave the group with none on.
  if (isOn_ && group_ && !group_->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowGraphic();
}

void Toggle::OnDestroy(DestroyReason) {
  if (group_) group_->Remove(*this);
}

void Toggle::OnLateUpdate() {
  Selectable::OnLateUpdate();
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  auto show = [this](const Ref<Graphic>& g, bool shown) {
    if (!g) return;
    Object& o = g->GetObject();
    // Deactivating the toggle's own object would switch off the toggle too, so only the graphic
    // component is disabled.
    if (&o == &GetObject()) {
      g->SetEnabled(shown);
    } else if (o.ActiveSelf() != shown) {
      o.SetActive(shown);
    }
  };
  show(graphic, isOn_);
  show(offGraphic, !isOn_);
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (auto& t : toggles_) {
    if (t && t->IsOn()) return t.TryGet();
  }
  return nullptr;
}

void ToggleGroup::Add(Toggle& t) {
  if (std::none_of(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& r) { return r.TryGet() == &t; })) {
    toggles_.emplace_back(&t);
  }
}

void ToggleGroup::Remove(Toggle& t) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.TryGet() == &t; });
}

void ToggleGroup::TurnedOn(Toggle& on) {
  // Iterates a copy, since change callbacks may add or remove members.
  auto others = toggles_;
  for (auto& t : others) {
    if (t && t.TryGet() != &on && t->IsOn()) t->SetIsOn(false);
  }
}

}  // namespace engine::ui
