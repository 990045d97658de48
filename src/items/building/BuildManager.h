// Building in a match. While the local player holds a buildable item, a translucent ghost of it follows the
// point the camera looks at, turned in steps of 45 degrees; grid pieces (floors, walls and the like) snap to
// the snap points of the build they are aimed at. Placing spends the held item at once and asks the host,
// which gives the new build a shared id from the world-object counter and tells every peer to create it.
// Every peer then makes the same build, files it in the world-object registry and, for storage items, in the
// chest registry.
//
// Builds are saved with the game as BuildData records and rebuilt one per frame when it is loaded.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "items/inventory/ItemStack.h"
#include "items/registry/InventoryItem.h"
#include "world/WorldTemplate.h"

namespace engine {
class BoxCollider;
class Material;
class Object;
}  // namespace engine

namespace borl {

struct BuildData;
struct PlayerData;

/// How one buildable item stands in the world: its template, the model its ghost shows and the snap points
/// its ghost offers (the same that the template puts on its BuildSnappingInfo).
struct BuildTemplate {
  ObjectTemplate make;
  std::string model;
  std::vector<glm::vec3> snapPoints;
};

class BuildManager : public engine::Component {
 public:
  static inline engine::Ref<BuildManager> Instance;

  /// The placement ray reaches this far from the camera.
  static constexpr float kBuildRange = 12;
  /// A snap point of the aimed-at build catches the ghost within this distance of the aimed-at point.
  static constexpr float kSnapDistance = 3;
  static constexpr const char* kIgnoreTag = "Ignore";
  static constexpr const char* kBuildTag = "Build";

  // --- authored ---
  int32_t gridSize = 2;
  int32_t rotationAngle = 45;
  engine::LayerMask whatIsGround = 0;
  /// The templates of buildable items by their `prefab` name.
  std::map<std::string, BuildTemplate> builds;
  ObjectTemplate buildFx;
  engine::Ref<engine::Object> ghostItem;
  engine::Ref<engine::Object> rotateText;

  // --- state ---
  /// The ghost's yaw in whole degrees; kept between items and builds, never wrapped.
  int32_t yRotation = 0;
  engine::Ref<engine::Object> playerCam;
  /// The held stack the ghost shows.
  ItemStack currentItem;
  glm::vec3 lastPosition{0};
  bool canBuild = false;
  std::vector<glm::vec3> ghostExtents;
  engine::Ref<engine::BoxCollider> ghostCollider;

  void RotateBuild(int32_t dir);
  /// Places the ghost: spends one held item and asks the host for the build.
  void RequestBuildItem();
  /// A buildable item with an amount above 0 is held.
  bool CanBuild() const;
  /// Creates a build on this peer and returns it; none when the item cannot be built.
  engine::Object* BuildItem(int32_t buildOwner, int32_t itemID, int32_t objectId, glm::vec3 position, int32_t yRotation,
                            bool showUI);
  /// The next value of the world-object counter.
  static int32_t GetNextBuildId();
  /// The build template of a buildable item; none for another item.
  const BuildTemplate* TemplateOf(const InventoryItem& item) const;
  /// Whether item `itemId` names a buildable item with a template here.
  bool CanBeBuilt(int32_t itemId) const;

  /// pivot + rotation(`angles`, Euler degrees) applied to (point - pivot).
  static glm::vec3 RotateAroundPivot(glm::vec3 point, glm::vec3 pivot, glm::vec3 angles);

  /// What the ghost's ray met on a build with snap points.
  struct SnapTarget {
    glm::vec3 position;  // the build's origin
    float yaw;           // the build's yaw, degrees
    std::span<const glm::vec3> snapPoints;
    glm::vec3 hitPoint;
    glm::vec3 normal;
  };
  /// Where a ghost with snap points `ghost` at yaw `ghostYaw` lands when aimed at `target`: the snap point of
  /// the target nearest the aim, with the ghost's own snap point on that side laid against it. None when no
  /// snap point of the target is within kSnapDistance of the aim, or the ghost has none.
  std::optional<glm::vec3> Snap(const SnapTarget& target, std::span<const glm::vec3> ghost, float ghostYaw) const;

  /// The saved game's build list: one record per registered build.
  void SaveBuilds(PlayerData& data) const;
  /// Rebuilds the saved builds, one per frame, without pop-ups; the routine ends after the last.
  engine::Routine LoadBuilds(std::vector<BuildData> saved);
  /// The whole-degree yaw of a saved build: its stored yaw cut toward zero, but an angle within
  /// kSavedYawTolerance below a whole degree is that degree.
  static int32_t SavedYaw(float degrees);
  static constexpr float kSavedYawTolerance = 0.01f;  // degrees

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  /// One frame of the ghost.
  void NewestBuild();
  /// Gives the ghost the look, collider, snap points and scale of `currentItem`.
  void SetNewItem();
  void ShowGhost(bool shown);
  void ShowRotateHint(bool shown);
  float GridScale(const InventoryItem& item) const { return item.grid ? static_cast<float>(gridSize) : 1.0f; }

  std::shared_ptr<engine::Material> ghostMaterial_;
  std::string ghostModel_;
  glm::vec3 ghostBoundsCentre_{0};
  glm::vec3 ghostBoundsExtents_{0};
};

}  // namespace borl
