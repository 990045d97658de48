// One entry of the achievement page: the achievement's icon, name and description.
#pragma once

#include "core/achievements/UserStats.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace borl {

class AchievementPrefab : public engine::Component {
 public:
  // --- authored ---
  engine::Ref<engine::ui::Image> img;
  engine::Ref<engine::ui::Text> title;
  engine::Ref<engine::ui::Text> desc;

  /// Shows `achievement`; its icon becomes a texture of its own, and without one the image keeps its look.
  void SetAchievement(const PlatformAchievement& achievement);
};

}  // namespace borl
