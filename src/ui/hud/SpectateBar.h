// The bar of a dead player who watches the others: the name of the player followed, and buttons for the
// previous and next living player, so fingers switch as the bound mouse keys do. It shows while the camera
// orbits a player or flies freely; from the free camera either button goes back to the orbit.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Text;
}

namespace borl {

class SpectateBar : public engine::Component {
 public:
  static constexpr const char* kWatching = "正在观战：";

  /// Shown while watching; a child of the HUD, not this component's own object.
  engine::Ref<engine::Object> bar;
  engine::Ref<engine::ui::Text> nameText;

  void Previous() { Switch(-1); }
  void Next() { Switch(1); }

 protected:
  void OnLateUpdate() override;

 private:
  void Switch(int dir);
  std::string shownName_;
};

}  // namespace borl
