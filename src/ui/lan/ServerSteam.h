// A debug panel that sends this client's join request to the host it is connected to.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class TextField;
}  // namespace engine::ui

namespace borl {

class ServerSteam : public engine::Component {
 public:
  engine::Ref<engine::ui::TextField> steamIdField;
  engine::Ref<engine::Object> lobbyCamera;

  /// Bound to its button: with a typed id, sends the join request under the platform name and hides the camera.
  void ConnectToServer();
  /// Bound to its button; hosting happens elsewhere.
  void HostServer() {}
};

}  // namespace borl
