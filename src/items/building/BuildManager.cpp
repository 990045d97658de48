/*
 * Runs the placement ghost each frame and creates, saves and restores builds. NewestBuild casts a
 * ray from the camera, moves the ghost and leaves the outcome in lastPosition and canBuild;
 * RequestBuildItem sends that position with yRotation, so the host is asked for what the ghost
 * last showed. BuildItem makes the actual object, and LoadBuilds replays saved records through it
 * under their old ids. The ghost's mesh, collider and bounds are cached by model name and rebuilt
 * when that name changes.
 */
#include "items/building/BuildManager.h"
#include "core/achievements/AchievementManager.h"

#include <cmath>
#include <limits>

#include "combat/hit/Hitable.h"
#include "core/save/PlayerData.h"
#include "core/tutorial/Tutorial.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "items/building/BuildInfo.h"
#include "items/chests/Chest.h"
#include "items/chests/ChestManager.h"
#include "items/inventory/Hotbar.h"
#include "items/registry/ItemManager.h"
#include "items/unlocks/UiEvents.h"
#include "net/client/ClientSend.h"
#include "net/client/LocalClient.h"
#include "player/movement/PlayerMovement.h"
#include "player/panel/OtherInput.h"
#include "presentation/view/Gun.h"
#include "world/registry/ResourceManager.h"

namespace borl {
namespace {

// The ghost is a pale, see-through copy of the piece.
constexpr glm::vec4 kGhostTint{0.7f, 0.95f, 1.0f, 0.55f};
constexpr const char* kGhostMesh = "GhostMesh";

// Returns zero for a vector too short to divide by, where a plain normalize would give NaN. Snap
// meets this case twice: for a snap point at the build's own origin, and when a point's direction
// and the hit normal cancel out.
glm::vec3 SafeNormalize(glm::vec3 v) {
  float length = glm::length(v);
  return length > 1e-6f ? v / length : glm::vec3(0);
}

std::shared_ptr<engine::Material> MakeGhostMaterial() {
  // Works on a clone, so the tint and blending stay off the material that the library hands out
  // for models.
  auto m = engine::assets::AssetLibrary::Get().ModelMaterial()->Clone();
  m->SetMainColor(kGhostTint);
  m->blend = engine::BlendMode::Alpha;
  m->depthWrite = false;
  m->renderQueue = engine::kQueueTransparent;
  return m;
}

}  // namespace

void BuildManager::OnCreate() {
  Instance = *this;
}

void BuildManager::OnDestroy(engine::DestroyReason /*reason*/) {
  // Cleared only while it still points here: a newer manager that took over Instance in its
  // OnCreate must survive the old one's destruction.
  if (Instance.TryGet() == this) Instance.Reset();
}

void BuildManager::OnUpdate() {
  NewestBuild();
}

// --- rotation and placing ---

void BuildManager::RotateBuild(int32_t dir) {
  // A positive dir lowers the yaw: from 0 with a step of 45, dir 1 gives -45 and the next one -90.
  yRotation -= dir * rotationAngle;
}

bool BuildManager::CanBuild() const {
  return currentItem && currentItem->buildable && currentItem->amount > 0;
}

void BuildManager::RequestBuildItem() {
  // Two separate tests: CanBuild() looks at the held stack, while canBuild is the ghost's verdict
  // on the spot it last aimed at.
  if (!CanBuild() || !canBuild) return;
  // A click that lands on an open window, the bag's own included, is meant for the window.
  if (auto* panel = OtherInput::Instance.TryGet();
      panel != nullptr && (panel->OtherUiActive() || panel->IsAnyMenuOpen())) {
    return;
  }
  // Read before the item is spent, so the request does not depend on what is left in the hand
  // afterwards.
  int32_t itemId = currentItem->id;
  if (auto* hotbar = Hotbar::Instance.TryGet()) hotbar->UseItem(1);
  if (auto* gun = Gun::Instance.TryGet()) gun->Build();
  ClientSend::RequestBuild(itemId, lastPosition, yRotation);
}

// --- the ghost ---

void BuildManager::ShowGhost(bool shown) {
  // Called every frame, so the active state is touched only when it really changes.
  if (ghostItem && ghostItem->ActiveSelf() != shown) ghostItem->SetActive(shown);
}

void BuildManager::ShowRotateHint(bool shown) {
  if (rotateText && rotateText->ActiveSelf() != shown) rotateText->SetActive(shown);
}

void BuildManager::NewestBuild() {
  ItemStack held = Hotbar::Instance ? Hotbar::Instance->currentItem : nullptr;
  if (held != currentItem) {
    currentItem = held;
    // On the frame of a switch the ghost is hidden if the hand is empty or the last aim found no
    // spot. The next frame sees no change of stack and runs the full path below, so a buildable
    // item shows its ghost one frame later.
    if (!currentItem || !canBuild) {
      ShowGhost(false);
      ShowRotateHint(false);
      return;
    }
  }
  // SetNewItem dereferences the template without checking it and relies on this test having
  // passed.
  if (!currentItem || !currentItem->buildable || TemplateOf(*currentItem) == nullptr) {
    ShowGhost(false);
    ShowRotateHint(false);
    canBuild = false;
    return;
  }
  // The player may appear later than this manager, so the camera is looked up until it is found
  // and then kept.
  if (!playerCam && PlayerMovement::Instance) playerCam = PlayerMovement::Instance->playerCam;
  if (!playerCam || !ghostItem) return;

  ShowGhost(true);
  ShowRotateHint(true);
  // Must come before the bounds are read below, since a change of model measures them anew.
  SetNewItem();
  const float scale = GridScale(*currentItem);
  const float h = ghostBoundsExtents_.y * scale;
  engine::Transform& ghost = ghostItem->transform();
  ghost.SetRotation(engine::Euler(0, static_cast<float>(yRotation), 0));

  engine::Transform& cam = playerCam->transform();
  // Triggers are ignored because the ghost's own collider is one; otherwise the ray could stop at
  // the ghost itself.
  auto hit = engine::PhysicsWorld::Get().Raycast(cam.Position(), cam.Forward(), kBuildRange, whatIsGround,
                                                 engine::QueryTriggers::Ignore);
  if (!hit || !hit->collider) {
    ShowGhost(false);
    canBuild = false;
    return;
  }
  engine::Object& hitObject = hit->collider->GetObject();
  if (hitObject.CompareTag(kIgnoreTag)) {
    canBuild = false;
    ShowGhost(false);
    return;
  }
  // Raises the origin so that the model's underside rests on the hit point. At scale 1, a model
  // reaching from y -0.5 to 0.5 has centre 0 and half height 0.5 and goes up by 0.5; one reaching
  // from 0 to 2 has both at 1 and stays put.
  glm::vec3 p = hit->point + glm::vec3(0, h - ghostBoundsCentre_.y, 0);
  auto* snapInfo = hitObject.Get<BuildSnappingInfo>();
  if (hitObject.CompareTag(kBuildTag) && currentItem->grid && snapInfo != nullptr) {
    SnapTarget target{hitObject.transform().Position(), hitObject.transform().EulerAngles().y, snapInfo->position,
                      hit->point, hit->normal};
    // With no snap point in reach the ghost goes to the bare hit point, without the height offset.
    p = Snap(target, ghostExtents, static_cast<float>(yRotation)).value_or(hit->point);
  }
  canBuild = true;
  lastPosition = p;
  ghost.SetPosition(p);
}

void BuildManager::SetNewItem() {
  const BuildTemplate* look = TemplateOf(*currentItem);
  // The template's model takes precedence; the item's own is the fallback.
  const std::string& model = look->model.empty() ? currentItem->model : look->model;
  float scale = GridScale(*currentItem);
  ghostItem->transform().SetLocalScale(glm::vec3(scale));
  ghostExtents = look->snapPoints;
  // This runs every frame, so an unchanged model ends here. Scale and snap points are set before
  // the test because two items can share a model and still differ in those.
  if (model == ghostModel_) return;
  ghostModel_ = model;
  // Removed at once, so that the old and the new child never exist side by side under the same
  // name.
  if (engine::Object* old = ghostItem->FindChild(kGhostMesh)) old->DestroyImmediate();
  engine::Object& holder = ghostItem->AddChild(kGhostMesh);
  if (!ghostMaterial_) ghostMaterial_ = MakeGhostMaterial();
  auto modelAsset = engine::assets::AssetLibrary::Get().GetModel(model);
  modelAsset->Build(holder, ghostMaterial_);
  ghostBoundsCentre_ = glm::vec3(0);
  ghostBoundsExtents_ = glm::vec3(0);
  // Without a merged mesh the bounds stay zero, which means no height offset and a collider of
  // size zero. Bounds from (-1, 0, -1) to (1, 2, 1) give centre (0, 1, 0), half extents (1, 1, 1)
  // and a collider of size 2 on each axis.
  if (const auto& mesh = modelAsset->MergedMesh()) {
    ghostBoundsCentre_ = (mesh->boundsMin + mesh->boundsMax) * 0.5f;
    ghostBoundsExtents_ = (mesh->boundsMax - mesh->boundsMin) * 0.5f;
  }
  // One collider, refitted for each new piece.
  if (!ghostCollider) {
    auto& collider = ghostItem->Add<engine::BoxCollider>();
    collider.SetTrigger(true);
    ghostCollider = collider;
  }
  ghostCollider->SetSize(ghostBoundsExtents_ * 2.0f);
  ghostCollider->SetCenter(ghostBoundsCentre_);
}

glm::vec3 BuildManager::RotateAroundPivot(glm::vec3 point, glm::vec3 pivot, glm::vec3 angles) {
  return pivot + engine::Euler(angles) * (point - pivot);
}

// Tries each ghost point on each target point in reach and keeps the best fit. Example with grid
// 2, a target at the origin, both yaws 0 and normal (1, 0, 0): snap point (0.5, 0, 0) gives t =
// (1, 0, 0) and out = (1, 0, 0). Ghost point (0.5, 0, 0) gives u = (2, 0, 0) and d = 0, while
// (-0.5, 0, 0) gives d = 2. The ghost lands at (2, 0, 0), one grid cell along.
std::optional<glm::vec3> BuildManager::Snap(const SnapTarget& target, std::span<const glm::vec3> ghost,
                                            float ghostYaw) const {
  const float grid = static_cast<float>(gridSize);
  float best = std::numeric_limits<float>::infinity();
  std::optional<glm::vec3> snapped;
  for (const glm::vec3& s : target.snapPoints) {
    glm::vec3 t = RotateAroundPivot(target.position + s * grid, target.position, glm::vec3(0, target.yaw, 0));
    glm::vec3 out = SafeNormalize(SafeNormalize(t - target.position) + target.normal) * (grid / 2);
    // The distance to the aim only filters. Among the points that pass, d decides, and the strict
    // comparison below keeps the earlier one on a tie.
    if (glm::distance(target.hitPoint, t) >= kSnapDistance) continue;
    // The ghost stands on the snap point; of its own points, the one that reaches out the way the aimed-at
    // side faces is laid against it.
    for (const glm::vec3& g : ghost) {
      glm::vec3 u = RotateAroundPivot(t + g * grid, t, glm::vec3(0, ghostYaw, 0));
      float d = glm::distance(u - out, t);
      if (d < best) {
        best = d;
        snapped = u;
      }
    }
  }
  return snapped;
}

// --- creating builds ---

const BuildTemplate* BuildManager::TemplateOf(const InventoryItem& item) const {
  if (!item.buildable) return nullptr;
  auto found = builds.find(item.prefab);
  // An entry whose make is empty counts as no template, so BuildItem can instantiate whatever it
  // gets from here.
  return found != builds.end() && found->second.make ? &found->second : nullptr;
}

bool BuildManager::CanBeBuilt(int32_t itemId) const {
  const InventoryItem* item = ItemManager::Instance ? ItemManager::Instance->GetItem(itemId) : nullptr;
  return item != nullptr && TemplateOf(*item) != nullptr;
}

int32_t BuildManager::GetNextBuildId() {
  return ResourceManager::GetNextId();
}

// Both refusals, an item without a template and an id already in use, come before anything is
// instantiated, so a null result leaves nothing behind in the world.
engine::Object* BuildManager::BuildItem(int32_t buildOwner, int32_t itemID, int32_t objectId, glm::vec3 position,
                                        int32_t yaw, bool showUI) {
  const InventoryItem* item = ItemManager::Instance ? ItemManager::Instance->GetItem(itemID) : nullptr;
  const BuildTemplate* look = item != nullptr ? TemplateOf(*item) : nullptr;
  if (look == nullptr) {
    engine::log::Warn("item {} cannot be built", itemID);
    return nullptr;
  }
  auto* registry = ResourceManager::Instance.TryGet();
  // A second build under a filed id would stand where no peer can name it.
  if (registry != nullptr && registry->list.contains(objectId)) {
    engine::log::Warn("Tried to add same key twice to resource manager, returning...");
    return nullptr;
  }

  engine::Object& build =
      engine::Object::Instantiate(look->make, position, engine::Euler(0, static_cast<float>(yaw), 0));
  // SaveBuilds takes key, owner and item from this component and skips objects that lack it.
  build.Add<BuildInfo>().Init(buildOwner, itemID, objectId);
  if (buildFx) engine::Object::Instantiate(buildFx, position);

  if (item->grid) {
    // The same factor that GridScale gives the ghost, so the placed piece matches the ghost in
    // size and the snap points, counted in grid units, meet its edges.
    glm::vec3 scale(static_cast<float>(gridSize));
    build.transform().SetLocalScale(scale);
    if (auto* resource = build.Get<HitableResource>()) {
      resource->SetDefaultScale(scale);
      resource->PopIn();
    }
  }
  if (auto* hitable = build.Get<Hitable>()) hitable->SetId(objectId);
  if (registry != nullptr) {
    registry->AddObject(objectId, build);
    registry->AddBuild(objectId, build);
  }

  // The leaves take the ids right after the build's: the host draws them from its counter in the same step,
  // so every peer names them alike, and a rebuilt saved game keeps them.
  int32_t leaves = 0;
  if (auto* door = build.Get<BuildDoor>()) {
    leaves = static_cast<int32_t>(door->doors.size());
    for (int32_t i = 0; i < leaves; ++i) door->doors[static_cast<size_t>(i)].SetId(objectId + 1 + i);
  }
  // The host's counter moves past the build and its leaves, so that the next build cannot take the id of one
  // rebuilt from a saved game.
  if (LocalClient::serverOwner && ResourceManager::globalId < objectId + 1 + leaves) {
    // A gate rebuilt as 500 has leaves 501 and 502 and lifts a lower counter to 503; a counter
    // already at or past that stays.
    ResourceManager::globalId = objectId + 1 + leaves;
  }

  if (item->type == InventoryItem::ItemType::Storage) {
    auto* chests = ChestManager::Instance.TryGet();
    Chest* chest = build.GetInChildren<Chest>(true);
    if (chests != nullptr && chest != nullptr) {
      // AddChest throws when a live chest holds the id, so the case is caught here and only
      // logged.
      if (chests->FindChest(objectId) != nullptr) {
        engine::log::Warn("chest {} is filed already", objectId);
      } else {
        chests->AddChest(*chest, objectId);
      }
    }
  }

  // The build exists on whichever peer runs this, but unlocks, tutorial progress and achievements
  // belong to the builder's own peer.
  if (buildOwner == LocalClient::myId) {
    engine::log::Info("i built something");
    if (item->type == InventoryItem::ItemType::Station) {
      // The station's recipes become discoverable; a build restored from a save does so silently.
      if (UiEvents::Instance) UiEvents::Instance->StationUnlock(itemID, showUI);
      if (Tutorial::Instance && item->name == Tutorial::kWorkbenchName) Tutorial::Instance->stationPlaced = true;
    }
    if (auto* achievements = AchievementManager::Instance.TryGet()) achievements->BuildItem(itemID);
  }
  return &build;
}

// --- saving and loading ---

void BuildManager::SaveBuilds(PlayerData& data) const {
  std::vector<BuildData> list;
  if (auto* registry = ResourceManager::Instance.TryGet()) {
    for (const auto& [id, ref] : registry->builds) {
      engine::Object* object = ref.TryGet();
      BuildInfo* info = object != nullptr ? object->Get<BuildInfo>() : nullptr;
      // Skips references whose object is gone as well as objects without a BuildInfo.
      if (info == nullptr) continue;
      BuildData record;
      record.key = info->objectId;
      record.ownerId = info->ownerId;
      record.itemID = info->itemID;
      // fmod keeps the sign, hence the correction below: -45 is stored as 315, and 405 as 45.
      float yaw = std::fmod(object->transform().EulerAngles().y, 360.0f);
      record.yRotation = yaw < 0 ? yaw + 360.0f : yaw;
      record.position = object->transform().Position();
      list.push_back(record);
    }
  }
  // Replaces the whole list; without a registry it becomes empty.
  data.buildList = std::move(list);
}

// Examples: 89.99998 truncates to 89, and the rest of 0.99998 exceeds 0.99, so the result is 90.
// 89.5 stays 89, and -89.995 becomes -90 because the step follows the sign.
int32_t BuildManager::SavedYaw(float degrees) {
  float whole = std::trunc(degrees);
  // The rotation's round trip through the engine may store 90 as 89.99998: that is 90, or every continue would
  // turn the build back by a degree.
  if (std::abs(degrees - whole) > 1 - kSavedYawTolerance) whole += degrees > 0 ? 1.0f : -1.0f;
  return static_cast<int32_t>(whole);
}

// The list is taken by value so that the coroutine's frame owns it; a reference could dangle once
// the caller moves on between frames. A record that BuildItem refuses is passed over and the rest
// still load.
engine::Routine BuildManager::LoadBuilds(std::vector<BuildData> saved) {
  for (const BuildData& record : saved) {
    BuildItem(record.ownerId, record.itemID, record.key, record.position, SavedYaw(record.yRotation), false);
    co_await engine::NextFrame{};
  }
}

}  // namespace borl
