// Makes an authored object (a part of a scene or of a template) a shared world object: when the object starts it
// draws the next world-object id, registers under it and stands at the top of the scene from then on. Authored
// objects therefore take their ids in start order, which is the same on every peer.
#pragma once

#include "engine/scene/Component.h"

namespace borl {

class AddToResources : public engine::Component {
 public:
  /// The object also holds a chest, which joins the chest registry under the same number.
  bool chest = false;

 protected:
  void OnStart() override;
};

}  // namespace borl
