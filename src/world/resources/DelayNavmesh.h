// Sits on objects that carry a navigation obstacle and are placed while the navigation mesh is still being
// built: some seconds after it is created (a different delay on each peer, which only local path finding sees)
// it switches the obstacle off and on, so that the obstacle cuts itself into the finished mesh.
#pragma once

#include "engine/scene/Component.h"

namespace borl {

class DelayNavmesh : public engine::Component {
 public:
  static constexpr float kShortestDelay = 5.0f;
  static constexpr float kLongestDelay = 15.0f;

 protected:
  void OnCreate() override;

 private:
  void Refresh();
};

}  // namespace borl
