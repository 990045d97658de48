#include "content/player/LocalPlayer.h"

#include "combat/hit/HitableActor.h"
#include "content/effects/HitEffects.h"
#include "content/player/HeldItems.h"
#include "content/player/PlayerEffects.h"
#include "content/player/Ragdoll.h"
#include "content/player/Wearables.h"
#include "content/world/WorldLayers.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Model.h"
#include "engine/audio/AudioListener.h"
#include "engine/math/Rotation.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "net/client/ServerCommunication.h"
#include "player/PlayerManager.h"
#include "player/camera/MoveCamera.h"
#include "player/input/PlayerInput.h"
#include "player/movement/Ladder.h"
#include "player/movement/PlayerMovement.h"
#include "player/vitals/PlayerStatus.h"
#include "presentation/audio/WaterSplash.h"
#include "presentation/effects/CameraMovers.h"
#include "ui/pets/PetFollow.h"

namespace borl::content {
namespace {

using engine::Object;

// The eyes sit this far above the body's origin.
constexpr glm::vec3 kEyes(0, 1.3f, 0);
// The third-person view hangs over the shoulder, behind the body, looking slightly down onto it.
constexpr glm::vec3 kShoulder(0, 1.6f, 0);
constexpr glm::vec3 kTpsCamera(1.2f, 1.2f, -11.0f);
// Swimming force, in newtons for a body of mass about 2.
constexpr float kSwimSpeed = 12;
constexpr float kNearClip = 0.1f;
constexpr float kFieldOfView = 85;
constexpr const char* kBodyModel = "player";
constexpr const char* kArmsModel = "arms";

struct Perspective {
  bool thirdPerson;
  glm::vec3 rigOffset;
  glm::vec3 cameraPosition;
};

constexpr Perspective kFirstPerson{false, kEyes, glm::vec3(0)};
constexpr Perspective kThirdPerson{true, kShoulder, kTpsCamera};

void MakeBody(Object& root) {
  root.SetLayer(WorldLayers::kPlayer);
  auto& body = root.Add<engine::Rigidbody>();
  body.SetMass(kPlayerMass);
  body.SetConstraints(engine::Freeze::Rotation);
  body.SetInterpolation(engine::Rigidbody::Interpolation::Interpolate);
  body.SetCollisionDetection(engine::Rigidbody::CollisionDetection::Continuous);
  auto& capsule = root.Add<engine::CapsuleCollider>();
  capsule.SetRadius(kPlayerRadius);
  capsule.SetHeight(kPlayerHeight);
  // The capsule spans the feet to the top of the head around an origin 2 above the feet.
  capsule.SetCenter(glm::vec3(0, kPlayerHeight / 2 - kPlayerOriginAboveFeet, 0));
  capsule.SetMaterial(engine::PhysicsMaterial::Frictionless());
}

Object& MakeRig(const Perspective& view) {
  Object& rig = Object::Create("PlayerCam");
  Object& eye = rig.AddChild("Main Camera");
  eye.transform().SetLocalPosition(view.cameraPosition);
  if (view.thirdPerson) eye.transform().SetLocalRotation(engine::Euler(6, -3, 0));
  auto& camera = eye.Add<engine::Camera>();
  camera.nearClip = kNearClip;
  // The settings' field of view replaces it when the rig starts.
  camera.fieldOfView = kFieldOfView;
  eye.Add<engine::AudioListener>();
  return rig;
}

// The castaway's body, seen from behind; its machine follows the body's ground, fall and speed.
void MakeThirdPersonBody(Object& root, PlayerMovement& movement) {
  Object& model = root.AddChild("Model");
  auto& library = engine::assets::AssetLibrary::Get();
  library.GetModel(kBodyModel)->Build(model);
  auto& animator = model.Add<engine::Animator>();
  animator.controller = library.GetController(kBodyModel);
  movement.animator = animator;
  ArmourAnchors worn = AddArmourAnchors(model);
  movement.armor.assign(worn.begin(), worn.end());
  Object& feet = root.AddChild("JumpSmokeFxPos");
  feet.transform().SetLocalPosition(glm::vec3(0, -kPlayerOriginAboveFeet, 0));
  movement.jumpSmokeFxPos = feet;
}

// The arms that the first-person view sees, from the eye.
void MakeFirstPersonArms(Object& eye) {
  Object& arms = eye.AddChild("Arms");
  auto& library = engine::assets::AssetLibrary::Get();
  library.GetModel(kArmsModel)->Build(arms);
  arms.Add<engine::Animator>().controller = library.GetController(kArmsModel);
  MakeFirstPersonUse(eye, arms);
}

void MakePlayer(Object& root, const Perspective& view) {
  root.SetName("LocalPlayer");
  root.SetTag("Local");
  MakeBody(root);
  Object& orientation = root.AddChild("Orientation");
  Object& rig = MakeRig(view);

  // The body comes first: its ground ray of the frame is what the vitals read after it.
  auto& movement = root.Add<PlayerMovement>();
  auto& status = root.Add<PlayerStatus>();
  status.drownParticles = MakeDrownBubbles;
  status.playerRagdoll = MakePlayerRagdoll;
  movement.playerCam = rig;
  movement.orientation = orientation;
  movement.whatIsGround = engine::Layers::Bit(WorldLayers::kGround) | engine::Layers::Bit(WorldLayers::kObject);
  movement.swimSpeed = kSwimSpeed;
  movement.footstepFx = MakeFootstepPuff;
  movement.playerSmokeFx = MakeLandingDust;
  movement.playerJumpSmokeFx = MakeJumpDust;
  root.Add<WaterSplash>().splashFx = MakeWaterSplash;
  // The grass bends away from the local player.
  root.Add<ShaderInteractor>();
  status.player = movement;
  if (view.thirdPerson) {
    MakeThirdPersonBody(root, movement);
    MakeThirdPersonWeapon(root, *root.FindChild("Model"), rig, movement);
  } else {
    MakeFirstPersonArms(rig.Child(0));
  }

  auto& input = root.Add<PlayerInput>();
  // The host's answer to a blow on this player shows on its own body too; its pet follows it.
  auto& target = root.Add<HitableActor>();
  target.hitFx = HitChips(HitMaterial::Flesh);
  target.numberFx = MakeHitNumber;
  root.Add<PetFollow>().IsMainPlayer = true;
  root.Add<PlayerManager>();
  root.Add<DistanceTravelled>();
  // Both templates tell the host where the player stands and looks and how hurt it is.
  auto& reporter = root.Add<ServerCommunication>();
  reporter.root = root;
  reporter.cam = rig;
  reporter.playerStatus = status;

  auto& camera = rig.Add<MoveCamera>();
  camera.player = root;
  camera.playerInput = input;
  camera.offset = view.rigOffset;
  camera.whatIsGround = movement.whatIsGround;
  camera.mainCam = rig.Child(0).Get<engine::Camera>();
}

}  // namespace

void MakeLocalPlayer(Object& root) {
  MakePlayer(root, kFirstPerson);
}

void MakeLocalPlayerTps(Object& root) {
  MakePlayer(root, kThirdPerson);
}

}  // namespace borl::content
