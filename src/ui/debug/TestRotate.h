// A test piece that turns about its own right axis at a steady rate.
#pragma once

#include "engine/scene/Component.h"

namespace borl {

class TestRotate : public engine::Component {
 public:
  static constexpr float kDegreesPerSecond = 20;

 protected:
  void OnUpdate() override;
};

}  // namespace borl
