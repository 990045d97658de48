// The heads-up list of the powerups the local player owns: one entry per kind, in the order of first pickup,
// showing the kind's icon and how many are owned. Entries stay for the whole match. Pressing or pointing at an
// entry opens the item tooltip with the powerup's name and what it does.
#pragma once

#include <cstdint>
#include <map>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "world/WorldTemplate.h"

namespace engine::ui {
class GridLayout;
}

namespace borl {

struct Powerup;

class PowerupUI : public engine::Component {
 public:
  static inline engine::Ref<PowerupUI> Instance;
  static constexpr const char* kIconName = "Icon";

  // --- authored ---
  /// One entry: a PowerupInfo, an Image for the icon (its own, or that of a child named kIconName) and a
  /// Text for the number.
  ObjectTemplate uiPrefab;

  // --- state ---
  std::map<int32_t, engine::Ref<engine::Object>> powerups;  // entries by powerup id
  engine::Ref<engine::ui::GridLayout> gridLayout;

  /// Adds `tempNum` to the entry of that powerup, making the entry on its first pickup.
  void AddPowerup(int32_t powerupId, int32_t tempNum);
  /// The number an entry shows; 0 when the powerup has none.
  int32_t Shown(int32_t powerupId) const;

 protected:
  void OnCreate() override;
  void OnDestroy(engine::DestroyReason reason) override;
};

/// The powerup behind one entry of the list, and its tooltip.
class PowerupInfo : public engine::Component,
                    public engine::ui::PointerEnterHandler,
                    public engine::ui::PointerDownHandler,
                    public engine::ui::PointerExitHandler {
 public:
  static constexpr float kTooltipFade = 0.2f;
  const Powerup* powerup = nullptr;

  /// The tooltip's text: the name, then a smaller italic line of what it does.
  std::string TooltipText() const;

  void OnPointerEnter(engine::ui::PointerEventData& e) override;
  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerExit(engine::ui::PointerEventData& e) override;

 private:
  void ShowTooltip(engine::ui::PointerEventData& e);
};

}  // namespace borl
