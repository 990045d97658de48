// An image that shows the icon of a model, drawn once it is first shown: icons are drawn from the models in
// the running scene, which a scene still being built cannot do.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace borl {

class ModelPicture : public engine::Component {
 public:
  /// The model under assets/models.
  std::string model;

 protected:
  void OnEnable() override { Show(); }
  void OnStart() override { Show(); }

 private:
  void Show();
};

}  // namespace borl
