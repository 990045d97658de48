#include "combat/hit/TestRagdoll.h"

#include "engine/animation/Animator.h"
#include "engine/physics/ConeJoint.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Object.h"
#include "presentation/effects/DestroyObject.h"

namespace borl {
namespace {

// Limbs collide with the ground and world objects only, never with players, mobs or what they carry. Where the
// layer has no name (a bare test scene) they keep theirs.
void ToRagdollLayer(engine::Object& o) {
  int layer = engine::Layers::NameToLayer(TestRagdoll::kRagdollLayer);
  if (layer >= 0) o.SetLayer(layer);
}

}  // namespace

void TestRagdoll::OnCreate() {
  if (!cow && GetObject().ChildCount() > 0) cow = GetObject().Child(0);
}

void TestRagdoll::MakeRagdoll(glm::vec3 dir) {
  engine::Object* model = cow.TryGet();
  if (made_ || model == nullptr || model->ChildCount() == 0) return;
  made_ = true;
  if (auto* animator = GetObject().GetInChildren<engine::Animator>(true)) animator->SetEnabled(false);
  // The model outlives its creature: a mob's object goes at once, the limbs stay a while.
  model->SetParent(nullptr, true);
  engine::Object& part = model->Child(0);
  AddComponents(part, nullptr, dir);
  Ragdoll(part, dir);
  model->Add<DestroyObject>().time = kLifetime;
  ToRagdollLayer(*model);
  ToRagdollLayer(part);
}

void TestRagdoll::Ragdoll(engine::Object& part, glm::vec3 dir) {
  ToRagdollLayer(part);
  auto* body = part.Get<engine::Rigidbody>();
  for (size_t i = 0; i < part.ChildCount(); ++i) {
    engine::Object& child = part.Child(i);
    if (child.CompareTag(kIgnoreTag)) continue;
    AddComponents(child, body, dir);
    Ragdoll(child, dir);
  }
}

engine::Rigidbody& TestRagdoll::AddComponents(engine::Object& p, engine::Rigidbody* parent, glm::vec3 dir) {
  ToRagdollLayer(p);
  auto* body = p.Get<engine::Rigidbody>();
  if (body == nullptr) body = &p.Add<engine::Rigidbody>();
  body->SetKinematic(false);
  body->SetUseGravity(true);
  glm::vec3 away = glm::length(dir) > 0 ? -glm::normalize(dir) : glm::vec3(0);
  body->SetVelocity(away * kThrowSpeed);
  body->SetInterpolation(engine::Rigidbody::Interpolation::Interpolate);
  body->SetAngularDrag(kAngularDrag);
  body->SetDrag(kDrag);
  auto& ball = p.Add<engine::SphereCollider>();
  ball.SetRadius(limbRadius);
  ball.SetMaterial(mat);
  if (parent != nullptr) {
    auto& joint = p.Add<engine::ConeJoint>();
    joint.SetConnectedBody(parent);
    joint.SetEnableProjection(true);
  }
  return *body;
}

}  // namespace borl
