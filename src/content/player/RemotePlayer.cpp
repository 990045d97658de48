/*
 * Assembles another player's avatar on an empty object: a kinematic body, the animated model with
 * its weapon and armour anchors, the overhead labels, a hit target and a pet. OnlinePlayer is the
 * hub, so it is added first and the helpers store each part they make in its fields. The name
 * label goes to PlayerManager instead, which therefore has to exist before the overhead is built.
 */
#include "content/player/RemotePlayer.h"

#include <array>
#include <stdexcept>
#include <string>

#include "combat/hit/HitableActor.h"
#include "content/effects/HitEffects.h"
#include "content/player/LocalPlayer.h"
#include "content/player/PlayerEffects.h"
#include "content/world/WorldLayers.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Model.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/ui/WorldOverlay.h"
#include "player/PlayerManager.h"
#include "player/remote/OnlinePlayer.h"
#include "presentation/audio/WaterSplash.h"
#include "ui/pets/PetFollow.h"

namespace borl::content {
namespace {

using engine::Object;

constexpr const char* kBodyModel = "player";
constexpr const char* kHand = "Hips/Spine/Chest/Arm.R/Forearm.R/Hand.R";
constexpr const char* kTorso = "Hips/Spine";
// The bones that carry armour, by armour slot: helmet, chest piece, legs, boots.
constexpr std::array<const char*, OnlinePlayer::kArmorSlots> kArmorBones = {"Hips/Spine/Chest/Head", "Hips/Spine/Chest",
                                                                            "Hips", "Hips/Thigh.L/Shin.L/Foot.L"};
// The name and hp bar hang over the head, and are left out beyond this distance.
constexpr glm::vec3 kLabelOffset(0, 2.9f, 0);
// The capsule's top is 1.8 above the origin, so the bar hangs 0.65 over it and the name another
// 0.45 higher.
constexpr glm::vec3 kBarOffset(0, 2.45f, 0);
constexpr float kOverheadDistance = 120;
constexpr float kNameSize = 16;
const engine::ui::Color kNameColour{1.0f, 0.96f, 0.86f, 1.0f};
const engine::ui::Color kHpColour{0.36f, 0.82f, 0.34f, 1.0f};
constexpr engine::Vec2 kBarSize{56, 6};

// Throws with the path in the message instead of returning null, so callers can add children to
// the result unchecked. A bone renamed in the model stops the avatar's construction here.
Object& Bone(Object& model, const char* path) {
  Object* bone = model.Find(path);
  if (bone == nullptr) throw std::logic_error(std::string("the rig has no bone ") + path);
  return *bone;
}

void MakeBody(Object& root, OnlinePlayer& avatar) {
  root.SetLayer(WorldLayers::kPlayer);
  // Moved towards the relayed positions; it pushes and is never pushed.
  auto& body = root.Add<engine::Rigidbody>();
  body.SetKinematic(true);
  body.SetInterpolation(engine::Rigidbody::Interpolation::Interpolate);
  avatar.rb = body;
  auto& capsule = root.Add<engine::CapsuleCollider>();
  capsule.SetRadius(kPlayerRadius);
  capsule.SetHeight(kPlayerHeight);
  // The centre is 3.8 / 2 - 2 = -0.1, so the capsule runs from -2.0 at the feet to 1.8 at the top
  // of the head, as on the local player.
  capsule.SetCenter(glm::vec3(0, kPlayerHeight / 2 - kPlayerOriginAboveFeet, 0));
}

void MakeModel(Object& root, OnlinePlayer& avatar) {
  Object& model = root.AddChild("Model");
  auto& library = engine::assets::AssetLibrary::Get();
  // The bones exist only after this build, so each lookup by path below has to follow it.
  library.GetModel(kBodyModel)->Build(model);
  auto& animator = model.Add<engine::Animator>();
  animator.controller = library.GetController(kBodyModel);
  avatar.animator = animator;
  avatar.upperBody = Bone(model, kTorso);
  avatar.weapon = Bone(model, kHand).AddChild("Weapon");
  for (size_t slot = 0; slot < kArmorBones.size(); ++slot) {
    // Anchors are named by slot, Armor0 to Armor3, and start hidden, so an avatar with nothing
    // worn shows no armour. The weapon anchor above is left active.
    Object& anchor = Bone(model, kArmorBones[slot]).AddChild("Armor" + std::to_string(slot));
    anchor.SetActive(false);
    avatar.armor[slot] = anchor;
  }
  // Runs after the anchors are added so that they take the player layer along with the model's own
  // parts.
  model.SetLayerRecursively(WorldLayers::kPlayer);
  Object& feet = root.AddChild("JumpSmokeFxPos");
  // Level with the bottom of the capsule, 2 below the origin, so that dust starts at the feet.
  feet.transform().SetLocalPosition(glm::vec3(0, -kPlayerOriginAboveFeet, 0));
  avatar.jumpSmokeFxPos = feet;
}

void MakeOverhead(Object& root, OnlinePlayer& avatar, PlayerManager& record) {
  Object& name = root.AddChild("Name");
  auto& label = name.Add<engine::ui::WorldLabel>();
  label.offset = kLabelOffset;
  label.maxDistance = kOverheadDistance;
  label.fontSize = kNameSize;
  label.color = kNameColour;
  record.nameText = label;
  Object& hp = root.AddChild("HpBar");
  auto& bar = hp.Add<engine::ui::WorldBar>();
  bar.offset = kBarOffset;
  bar.maxDistance = kOverheadDistance;
  bar.size = kBarSize;
  bar.fillColor = kHpColour;
  avatar.hpBar = bar;
}

}  // namespace

void MakeOnlinePlayer(Object& root) {
  root.SetName("OnlinePlayer");
  auto& avatar = root.Add<OnlinePlayer>();
  avatar.whatIsGround = engine::Layers::Bit(WorldLayers::kGround) | engine::Layers::Bit(WorldLayers::kObject);
  avatar.footstepFx = MakeFootstepPuff;
  avatar.smokeFx = MakeJumpDust;
  root.Add<WaterSplash>().splashFx = MakeWaterSplash;
  MakeBody(root, avatar);
  MakeModel(root, avatar);
  auto& target = root.Add<HitableActor>();
  target.actorType = HitableActor::ActorType::Player;
  target.hitFx = HitChips(HitMaterial::Flesh);
  target.numberFx = MakeHitNumber;
  // Unlike the local player's, this pet is not marked as the main player's.
  root.Add<PetFollow>();
  auto& record = root.Add<PlayerManager>();
  MakeOverhead(root, avatar, record);
}

}  // namespace borl::content
