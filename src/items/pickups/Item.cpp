/*
 * Runs a pickup from creation to collection or despawn. Creation starts the timers, UpdateMesh
 * builds the look for whatever item or powerup is set, and touching the local player sends a
 * single request to the host. Item does not remove itself on that request; pickedUp only stops
 * further ones. Powerup pickups also get a FloatItem, which takes over their position, turn and
 * scale frame by frame.
 */
#include "items/pickups/Item.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/math/Scalar.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "items/inventory/InventoryUI.h"
#include "items/pickups/LocalBag.h"
#include "items/powerups/PowerupData.h"
#include "items/registry/ItemIcons.h"
#include "items/registry/ItemManager.h"
#include "net/client/ClientSend.h"
#include "net/client/LocalClient.h"
#include "net/server/ServerSend.h"
#include "presentation/map/Map.h"

namespace borl {
namespace {

constexpr const char* kModelChild = "Model";
constexpr const char* kLocalTag = "Local";
constexpr int32_t kNoPicker = -1;
// A float pickup looks for the ground from this far above, over this distance.
constexpr float kGroundProbeRise = 20;
// Measured from the raised start, so it reaches 30 below the pickup.
constexpr float kGroundProbeLength = 50;

}  // namespace

void Item::OnCreate() {
  // The delay is read here, so changing pickupDelay afterwards does not move the timer.
  Invoke(&Item::ReadyToPickup, pickupDelay);
  if (LocalClient::serverOwner) Invoke(&Item::DespawnItem, kDespawnTime);
}

void Item::OnStart() {
  // A gem lying about shows on the map wherever it rolls.
  auto* map = Map::Instance.TryGet();
  // Powerups carry no item and so get no marker.
  if (map == nullptr || !item || item->tag != InventoryItem::ItemTag::Gem) return;
  map->AddMarker(GetObject(), Map::MarkerType::Gem, ItemIcons::Current().Of(*item), glm::vec4(1), "", 1);
}

void Item::UpdateMesh() {
  engine::Object& root = GetObject();
  // Destroyed at once rather than later, so that the old and the new child never share the name
  // this lookup relies on.
  if (engine::Object* old = root.FindChild(kModelChild)) old->DestroyImmediate();
  engine::Object& holder = root.AddChild(kModelChild);
  // A powerup takes precedence over an item, here and in the scale and outline; with neither, the
  // holder stays empty.
  const std::string& model = powerup != nullptr ? powerup->model : item ? item->model : std::string();
  if (!model.empty()) engine::assets::AssetLibrary::Get().GetModel(model)->Build(holder);
  float scale = powerup != nullptr ? 1.0f : kModelScale * (item ? item->scale : 1.0f);
  holder.transform().SetLocalScale(engine::Vec3(scale));
  // The old entries point at the model just destroyed.
  renderers.clear();
  for (auto* renderer : holder.GetAllInChildren<engine::MeshRenderer>(true)) renderers.emplace_back(*renderer);
  if (powerup != nullptr) {
    if (powerupParticles) powerupParticles(root.AddChild("Glow"));
    root.Add<FloatItem>();
    // FloatItem sets the position each frame, and gravity would pull against it.
    if (auto* body = root.Get<engine::Rigidbody>()) body->SetKinematic(true);
  }
  // Must come last, as it colours the renderers gathered above.
  FindOutlineColor();
}

void Item::FindOutlineColor() {
  engine::Vec4 colour = powerup != nullptr ? powerup->GetOutlineColor()
                        : item             ? item->GetOutlineColor()
                                           : engine::Vec4(1);
  for (auto& renderer : renderers) {
    if (!renderer) continue;
    renderer->outline.enabled = true;
    renderer->outline.color = colour;
    renderer->outline.width = kOutlineWidth;
  }
}

// Checked for as long as the touch lasts, not just on entry, so a player already standing here
// collects it once the delay or cooldown ends or the bag has room.
void Item::OnTriggerStay(engine::Collider& other) {
  if (pickedUp || !readyToPickUp || LocalBag::CoolingDown()) return;
  engine::Object& body = other.GetObject();
  // Other players' bodies are passed over: each peer asks only for its own player.
  if (body.Layer() != engine::Layers::NameToLayer("Player") || !body.CompareTag(kLocalTag)) return;
  // An item must fit into the bag; a powerup needs no room there.
  if (powerup == nullptr && !(item && LocalBag::CanTake(*item))) return;
  // Set before sending, because this handler runs again while the player stays in the trigger.
  pickedUp = true;
  ClientSend::PickupItem(objectID);
  if (auto* bag = InventoryUI::Instance.TryGet()) bag->CheckInventoryAlmostFull();
}

void Item::DespawnItem() {
  // The timer fires once, so an important item stays for good. A powerup has no item and does
  // vanish.
  if (item && item->important) return;
  if (ItemManager::Instance) ItemManager::Instance->PickupItem(objectID);
  ServerSend::PickupItem(kNoPicker, objectID);
}

// --- FloatItem ---

void FloatItem::OnStart() {
  engine::Transform& t = GetObject().transform();
  engine::Vec3 p = t.Position();
  if (whatIsGround == 0) whatIsGround = engine::Layers::GetMask({"Ground"});
  auto hit = engine::PhysicsWorld::Get().Raycast(p + engine::Vec3(0, kGroundProbeRise, 0), engine::Vec3(0, -1, 0),
                                                 kGroundProbeLength, whatIsGround);
  // Over ground at y = 12 it hovers at 14; with no ground found it keeps its own height.
  if (hit) t.SetPosition(hit->point + engine::Vec3(0, floatHeight, 0));
  yPos = t.Position().y;
  // Saved before the scale drops to 0, as it is the size OnUpdate grows back to.
  desiredScale = t.LocalScale();
  t.SetLocalScale(engine::Vec3(0));
}

void FloatItem::OnUpdate() {
  engine::Transform& t = GetObject().transform();
  float dt = engine::Time::DeltaTime();
  t.SetLocalScale(engine::Lerp(t.LocalScale(), desiredScale, dt * kGrowEase));
  // Applied in front of the current rotation, so it turns about the world's vertical axis, one
  // full turn in 18 seconds.
  t.SetRotation(engine::Euler(0, dt * kTurnSpeed, 0) * t.Rotation());
  // PingPong runs from 0 to 0.5 and back, so the target swings between -0.25 and 0.25, once every
  // 2 seconds: at time 1 it is 0.25, at time 2 it is -0.25. The easing below trails behind it and
  // softens the turns.
  float target = engine::PingPong(static_cast<float>(engine::Time::Now()) * kBobRate, maxOffset) - maxOffset * 0.5f;
  yOffset = engine::Lerp(yOffset, target, dt * kBobEase);
  engine::Vec3 p = t.Position();
  // Built from the fixed yPos rather than the current height, so the bob cannot add up to a drift.
  t.SetPosition({p.x, yPos + yOffset, p.z});
}

}  // namespace borl
