// The shared id of a world object whose kind has no id-carrying component of its own, so that the generators
// can give it an id and the registry can file it.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "items/SharedObject.h"

namespace borl {

class SharedId : public engine::Component, public SharedObject {
 public:
  int32_t id = -1;

  void SetId(int32_t value) override { id = value; }
  int32_t GetId() override { return id; }
};

}  // namespace borl
