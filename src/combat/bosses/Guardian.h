// A guardian boss: one body in five colours, one for each gem shrine. When it starts it takes the colours of
// its kind on its body and its effects, and adds the matching gem to what it drops, with its colour's name
// before its own. The objects it leaves in the world (its beams and spikes) go with it when it dies.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class TrailRenderer;
}  // namespace engine

namespace borl {

class HitableMob;
class InventoryItem;
class LootDrop;

class Guardian : public engine::Component {
 public:
  enum class GuardianType : int32_t { Basic = 0, Red = 1, Yellow = 2, Green = 3, Blue = 4, Pink = 5 };
  static constexpr int32_t kTypeCount = 6;

  /// The map markers' colour of each kind; white for any other value.
  static glm::vec4 TypeToColor(GuardianType type);
  /// "Red", "Yellow", "Green", "Blue", "Pink"; empty for Basic and unknown values.
  static std::string_view TypeName(GuardianType type);
  /// Whether `value` names a kind; peers and shrines pass plain numbers.
  static bool IsType(int32_t value) { return value >= 0 && value < kTypeCount; }

  // --- authored ---
  GuardianType type = GuardianType::Basic;
  /// The body's tint for each kind, in the order of GuardianType.
  std::vector<glm::vec4> guardianMaterial;
  /// The effects' colour for each kind.
  std::vector<glm::vec4> fxMaterial;
  /// The gem of each colour from Red on.
  std::vector<const InventoryItem*> gems;
  /// The body's meshes.
  std::vector<engine::Ref<engine::MeshRenderer>> rend;
  std::vector<engine::Ref<engine::ParticleSystem>> particles;
  std::vector<engine::Ref<engine::LineRenderer>> lines;
  std::vector<engine::Ref<engine::TrailRenderer>> trails;
  engine::Ref<HitableMob> hitable;
  std::vector<engine::Ref<engine::Object>> destroyOnDeath;

 protected:
  void OnStart() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  void Colour();
  void AddGem();

  // The drop table with the gem added; the hitable points at it for the rest of the guardian's life.
  std::unique_ptr<LootDrop> dropTable_;
};

}  // namespace borl
