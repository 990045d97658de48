// A test piece that holds two authored objects for a graphics switch; it has no behaviour of its own.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace borl {

class TestGraphicsToggle : public engine::Component {
 public:
  engine::Ref<engine::Object> first;
  engine::Ref<engine::Object> second;
};

}  // namespace borl
