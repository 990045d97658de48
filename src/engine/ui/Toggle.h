// An on/off control. In a group, turning one on turns the others off (tabs, single choices); a group that
// does not allow switching off keeps one on.
#pragma once

#include <vector>

#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
 public:
  /// Shown while on (a check mark, a selected tab's band). A graphic on a child object shows and hides with
  /// that object, children included.
  Ref<Graphic> graphic;
  /// Shown while off; optional.
  Ref<Graphic> offGraphic;
  Event<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void SetGroup(ToggleGroup* group);
  ToggleGroup* Group() const { return group_.TryGet(); }

  void OnPointerClick(PointerEventData& e) override;

 protected:
  void OnEnable() override;
  void OnLateUpdate() override;
  void OnDestroy(DestroyReason reason) override;

 private:
  void Set(bool on, bool notify);
  void ShowGraphic();
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

class ToggleGroup final : public Component {
 public:
  bool allowSwitchOff = false;

  /// The toggle that is on, or nullptr.
  Toggle* ActiveToggle() const;
  const std::vector<Ref<Toggle>>& Toggles() const { return toggles_; }

 private:
  friend class Toggle;
  void Add(Toggle& t);
  void Remove(Toggle& t);
  void TurnedOn(Toggle& t);
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine::ui
