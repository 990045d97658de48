// A local player's body on flat ground, built as the templates build it (mass 2, a frictionless capsule 3.8 tall
// with its origin 2 above the feet, the vitals beside the movement), with a camera rig and a sea plane.
#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "player/movement/PlayerMovement.h"
#include "player/vitals/PlayerStatus.h"
#include "support/EngineTest.h"
#include "world/terrain/World.h"

namespace borl::test {

class PlayerFixture : public EngineTest {
 protected:
  static constexpr int kGroundLayer = 11;
  static constexpr float kSeaLevel = -50;

  void SetUp() override {
    EngineTest::SetUp();
    auto& ground = engine::Object::Create("Ground");
    ground.SetLayer(kGroundLayer);
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.Add<engine::BoxCollider>().SetSize({400, 1, 400});
    auto& world = engine::Object::Create("World").Add<World>();
    sea = &engine::Object::Create("Sea");
    sea->transform().SetPosition({0, kSeaLevel, 0});
    world.water = sea;
  }

  /// The body standing at (0, 2, 0), settled onto the ground.
  PlayerMovement& Spawn(glm::vec3 at = {0, 2.05f, 0}) {
    rig = &engine::Object::Create("PlayerCam");
    auto& body = engine::Object::Instantiate(
        [this](engine::Object& o) {
          o.SetTag("Local");
          auto& rb = o.Add<engine::Rigidbody>();
          rb.SetMass(2);
          rb.SetConstraints(engine::Freeze::Rotation);
          auto& capsule = o.Add<engine::CapsuleCollider>();
          capsule.SetRadius(0.6f);
          capsule.SetHeight(3.8f);
          capsule.SetCenter({0, -0.1f, 0});
          capsule.SetMaterial(engine::PhysicsMaterial::Frictionless());
          orientation = &o.AddChild("Orientation");
          auto& movement = o.Add<PlayerMovement>();
          auto& status = o.Add<PlayerStatus>();
          movement.playerCam = rig;
          movement.orientation = orientation;
          movement.whatIsGround = engine::Layers::Bit(kGroundLayer);
          status.player = movement;
        },
        at);
    movement = body.Get<PlayerMovement>();
    status = body.Get<PlayerStatus>();
    Step(30, 0.02f);
    return *movement;
  }

  /// Physics steps with this input held, as the input reader hands it over.
  void Hold(glm::vec2 stick, float seconds, bool sprint = false, bool jump = false) {
    for (float t = 0; t < seconds; t += 0.02f) {
      movement->SetInput(stick, false, jump, sprint);
      movement->Movement(stick.x, stick.y);
      Step(1, 0.02f);
    }
  }

  float FlatSpeed() const {
    glm::vec3 v = movement->GetVelocity();
    return glm::length(glm::vec2(v.x, v.z));
  }

  engine::Object* rig = nullptr;
  engine::Object* orientation = nullptr;
  engine::Object* sea = nullptr;
  PlayerMovement* movement = nullptr;
  PlayerStatus* status = nullptr;
};

}  // namespace borl::test
