// The woodman's outfit: it dresses a woodman for its trade. A trader holds the tool of its kind (a bow, a
// pickaxe, an axe, a loaf, a bean) and wears what marks it (a feathered hat, a helmet, shoes and a tree on the
// head, a joint of meat on the head, trousers). Tools and hats are meshes drawn with a tint over the shared
// model material; the tints of a kind are drawn from the woodman's seeded generator, so every peer dresses each
// woodman alike. The skin tone is a seeded tint of the body.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "combat/woodman/WoodmanBehaviour.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class MeshRenderer;
class Object;
namespace render {
class Mesh;
}
}  // namespace engine

namespace borl {

class ConsistentRandom;

class hahahayes : public engine::Component {  // NOLINT(readability-identifier-naming)
 public:
  using Tint = glm::vec4;
  using MeshPtr = std::shared_ptr<engine::render::Mesh>;
  /// Where a hat sits on the head: local position, uniform scale, rotation in Euler degrees.
  struct HatPlacement {
    glm::vec3 position{0};
    float scale = 1;
    glm::vec3 rotation{0};
  };

  // --- authored ---
  /// The body's renderers, which the skin tone tints.
  std::vector<engine::Ref<engine::MeshRenderer>> woodmanRend;
  /// The tool in the right hand.
  engine::Ref<engine::MeshRenderer> rend;
  MeshPtr axe, pickaxe, bread, bow, bean, meat, tree, archerHat;
  std::vector<Tint> axeMats, pickaxeMats, breadMat, bowMats;
  Tint archerHatMat{1}, beanMat{1}, meatMat{1}, treeMat{1};
  /// The hat on the head.
  engine::Ref<engine::MeshRenderer> hatRender;
  HatPlacement treePlacement, meatPlacement;
  engine::Ref<engine::Object> helmet, pants;
  /// One shoe on each foot.
  std::vector<engine::Ref<engine::Object>> shoes;
  /// The child that carries the trade interaction.
  engine::Ref<engine::Object> interact;

  WoodmanBehaviour::WoodmanType type = WoodmanBehaviour::WoodmanType::None;

  /// Tints the body halfway towards the grey of one draw.
  void SkinColor(ConsistentRandom& rand);
  void SetType(WoodmanBehaviour::WoodmanType value) { type = value; }
  /// The tint at one drawn index of `mats`; white for an empty list, after still drawing once.
  static Tint GetMaterial(const std::vector<Tint>& mats, ConsistentRandom& rand);
  /// Dresses the woodman for `type`; Archer, Smith and Woodcutter draw once each.
  void Randomize(ConsistentRandom& rand);

 private:
  void Hold(const MeshPtr& mesh, Tint tint);
  void Wear(const MeshPtr& mesh, Tint tint);
  void PlaceHat(const HatPlacement& placement);
  static void Show(const engine::Ref<engine::Object>& piece);
};

}  // namespace borl
