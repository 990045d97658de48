// A test piece that puts one resource of its template where it stands, under the next world-object id, shown
// and registered like a generated one.
#pragma once

#include "engine/scene/Component.h"
#include "world/WorldTemplate.h"

namespace borl {

class TestSpawnTrees : public engine::Component {
 public:
  ObjectTemplate tree;

 protected:
  void OnStart() override;
};

}  // namespace borl
