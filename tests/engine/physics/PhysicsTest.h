// A fixture for physics tests: the real runtime on a virtual clock, stepped one physics step per frame, and
// makers for the few objects the tests are built from.
#pragma once

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Time.h"
#include "support/EngineTest.h"

namespace borl::test {

class PhysicsTest : public EngineTest {
 protected:
  static constexpr float kStep = engine::Time::kFixedStep;

  engine::PhysicsWorld& World() { return engine::PhysicsWorld::Get(); }
  /// Runs `steps` frames of exactly one physics step each.
  void Steps(int steps) { Step(steps, kStep); }

  /// A static box whose top face lies at `top`.
  engine::BoxCollider& Floor(float top = 0.0f, engine::Vec3 size = {40, 2, 40}) {
    engine::Object& o = engine::Object::Create("Floor");
    o.transform().SetPosition({0, top - size.y / 2, 0});
    auto& box = o.Add<engine::BoxCollider>();
    box.SetSize(size);
    return box;
  }
  engine::Rigidbody& Ball(engine::Vec3 position, float radius = 0.5f, std::string name = "Ball") {
    engine::Object& o = engine::Object::Create(std::move(name));
    o.transform().SetPosition(position);
    auto& body = o.Add<engine::Rigidbody>();
    o.Add<engine::SphereCollider>().SetRadius(radius);
    return body;
  }
  /// A static box, filled while hidden as a template would be, then shown.
  engine::BoxCollider& Box(engine::Vec3 position, engine::Vec3 size, bool trigger = false, std::string name = "Box") {
    engine::Object& o = engine::Object::Create(std::move(name));
    o.SetActive(false);
    o.transform().SetPosition(position);
    auto& box = o.Add<engine::BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    o.SetActive(true);
    return box;
  }
};

/// Writes down every physics event its object hears, as "Enter:Other" and the like.
class EventLog : public engine::Component {
 public:
  std::vector<std::string> events;
  std::vector<engine::Collision> collisions;  // enters
  std::vector<engine::Collision> stays;

  int Count(const std::string& event) const {
    int n = 0;
    for (const auto& e : events) n += e == event;
    return n;
  }
  void OnTriggerEnter(engine::Collider& other) override { events.push_back("TriggerEnter:" + other.Name()); }
  void OnTriggerStay(engine::Collider& other) override { events.push_back("TriggerStay:" + other.Name()); }
  void OnTriggerExit(engine::Collider& other) override { events.push_back("TriggerExit:" + other.Name()); }
  void OnCollisionEnter(const engine::Collision& c) override {
    events.push_back("CollisionEnter:" + c.collider->Name());
    collisions.push_back(c);
  }
  void OnCollisionStay(const engine::Collision& c) override {
    events.push_back("CollisionStay:" + c.collider->Name());
    stays.push_back(c);
  }
  void OnCollisionExit(const engine::Collision& c) override { events.push_back("CollisionExit:" + c.collider->Name()); }
};

}  // namespace borl::test
