// The HUD's match facts: the clock of the day cycle, the money in the bag and the day number. The texts are
// refreshed once a second, not every frame.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Text;
class Image;
}  // namespace engine::ui

namespace borl {

class ExtraUI : public engine::Component {
 public:
  static inline engine::Ref<ExtraUI> Instance;

  engine::Ref<engine::ui::Text> money;
  engine::Ref<engine::ui::Text> clockText;
  engine::Ref<engine::ui::Text> dayText;
  /// Per-player bars; nothing adds rows today.
  std::map<int32_t, engine::Ref<engine::ui::Image>> IdToHpBar;

  void UpdateDay(int32_t day);
  void InitPlayerStatus(int32_t /*id*/, const std::string& /*name*/, engine::Object* /*player*/) {}
  /// The clock of a day-cycle time t (0..1): t = 0 is sunrise at six, 0.25 noon, 0.5 sunset at six in the
  /// evening, 0.75 midnight.
  static std::string TimeToClock(float t);
  std::string TimeToClock() const;

 protected:
  void OnCreate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  void SlowUpdate();
};

}  // namespace borl
