// One cell of the head-icon picker: the head, its selection ring and its lock mark.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

namespace borl {

class PlayerIcon : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> playerIcon;
  engine::Ref<engine::Object> selectCircle;
  engine::Ref<engine::Object> lockCircle;
  bool isLocked = true;

 protected:
  /// Every head can be chosen: each showing clears the lock.
  void OnEnable() override;
};

}  // namespace borl
