// Pings: a player marks a point of the island for everyone. The local ping is cast from the player's camera,
// shown at once, and sent to the host, which hands it on to the others; each peer puts a ping marker with the
// pinger's name at the point. One local ping a second at most.
#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

class PingController : public engine::Component {
 public:
  using Template = std::function<void(engine::Object&)>;

  static inline engine::Ref<PingController> Instance;

  /// How far the ping ray reaches, in metres.
  static constexpr float kPingRange = 1500;
  /// A ping on the ground stands this far off the hit point, so that its marker clears the terrain.
  static constexpr glm::vec3 kGroundLift{1, 1, 1};

  /// The ping marker: carries a PlayerPing.
  Template pingPrefab;
  /// Seconds between two local pings.
  float pingCooldown = 1;
  bool readyToPing = true;

  /// The local player's ping where its view points.
  void LocalPing();
  /// Where the view points, or the zero vector when the ray meets nothing.
  glm::vec3 FindPingPos() const;
  /// A ping marker at `pos` labelled with `name` over `pingedName`.
  void MakePing(glm::vec3 pos, const std::string& name, const std::string& pingedName);
  void PingCooldown();

 protected:
  void OnCreate() override;
  void OnDestroy(engine::DestroyReason reason) override;
};

}  // namespace borl
