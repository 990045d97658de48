// One row of the loading cover: a player's name and whether that player has finished loading.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace borl {

class PlayerLoading : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> name;    // authored
  engine::Ref<engine::ui::Text> status;  // authored

  void SetStatus(const std::string& playerName, const std::string& statusText);
  void ChangeStatus(const std::string& statusText);
};

}  // namespace borl
