#include "content/player/Wearables.h"

#include <stdexcept>
#include <string>

#include "engine/scene/Object.h"

namespace borl::content {
namespace {

// An armour slot's anchor: the bone it hangs from, its offset there and the scale that fits the armour model,
// which is drawn at the size of its icon, to the body.
struct WornAt {
  const char* name;
  const char* bone;
  glm::vec3 offset;
  glm::vec3 scale;
};
constexpr WornAt kWornAt[kArmourSlots] = {
    {"Helmet", "Hips/Spine/Chest/Head", {0, 0.26f, 0}, {1.15f, 1.15f, 1.15f}},
    {"Torso", "Hips/Spine/Chest", {0, -0.19f, 0}, {1.6f, 0.95f, 1.5f}},
    {"Legs", "Hips", {0, -0.61f, 0}, {1.5f, 0.85f, 1.3f}},
    {"Feet", "Hips", {0, -1.7f, 0}, {1.2f, 1.0f, 1.1f}},
};
constexpr const char* kHat = "Hips/Spine/Chest/Head/Hat";

engine::Object& Bone(engine::Object& model, const char* path) {
  engine::Object* bone = model.Find(path);
  if (bone == nullptr) throw std::logic_error(std::string("the body has no bone ") + path);
  return *bone;
}

}  // namespace

ArmourAnchors AddArmourAnchors(engine::Object& model) {
  ArmourAnchors anchors;
  for (int slot = 0; slot < kArmourSlots; ++slot) {
    const WornAt& at = kWornAt[slot];
    engine::Object& anchor = Bone(model, at.bone).AddChild(at.name);
    anchor.transform().SetLocalPosition(at.offset);
    anchor.transform().SetLocalScale(at.scale);
    anchor.SetLayerRecursively(model.Layer());
    anchor.SetActive(false);
    anchors[static_cast<size_t>(slot)] = anchor;
  }
  return anchors;
}

engine::Object& HatOf(engine::Object& model) {
  return Bone(model, kHat);
}

}  // namespace borl::content
