/*
 * Builds models from coloured primitives: Load reads a file into bones and parts, Compose turns
 * them into meshes, and Build hangs those meshes below a scene object. Compose gathers the parts
 * in model space, so that the baked darkening sees the height and width of the whole model. It
 * then keeps one merged mesh and moves each bone's share back into that bone's own space. Bones
 * are listed parents first, and both Compose and Build rely on this to finish in a single pass.
 */
#include "engine/assets/Model.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/JsonNode.h"
#include "engine/assets/Palette.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"

namespace engine::assets {

namespace {

// Jitter beyond this share of a part's smallest size can push corners through each other and turn faces
// inside out.
constexpr float kMaxJitterShare = 0.25f;
constexpr int kMaxSides = 64;
constexpr int kMaxDetail = 3;
// The message in ReadTaper spells this limit out as 4 and must change with it.
constexpr float kMaxTaper = 4.0f;
// A part's own seed when it names none: stable, and different for each part of the model.
constexpr uint64_t kSeedBase = 1;

// Turns first and then moves, so the position is measured along the parent's axes, unaffected by
// the bone's own rotation.
glm::mat4 BoneMatrix(const Model::Bone& bone) {
  return glm::translate(glm::mat4(1.0f), bone.position) * glm::mat4_cast(bone.rotation);
}

/// A mesh being assembled in model space, with each vertex's share of the baked darkening.
struct Workpiece {
  render::Mesh mesh;
  // Runs parallel to mesh.positions, and Darken reads both with the same index, so each part added
  // must extend it as well.
  std::vector<float> shade;
};

// Multiplies each vertex colour by what the darkening leaves, with alpha untouched. With bottom
// 0.4, underside 0.2 and inner 0, a lowest vertex facing straight down gets dark = 0.6 and keeps
// 0.4 of its colour; with a shade of 2 it would reach 1.2 and clamp to black, and with 0 it stays
// as it was. The bottom and inner terms fall off by squares: halfway up, the bottom term is down
// to 0.4 * 0.25 = 0.1.
void Darken(Workpiece& w, const Model::Shading& shading, float minY, float maxY, float maxRadius) {
  float height = std::max(maxY - minY, 1e-6f);
  for (size_t i = 0; i < w.mesh.positions.size(); ++i) {
    glm::vec3 p = w.mesh.positions[i];
    float fromBottom = std::clamp((p.y - minY) / height, 0.0f, 1.0f);
    // A model with no width counts as lying on its rim, so inner darkening leaves it alone; the
    // floor on the height above likewise prevents a division by 0 for a flat one.
    float fromAxis = maxRadius > 1e-6f ? std::clamp(glm::length(glm::vec2(p.x, p.z)) / maxRadius, 0.0f, 1.0f) : 1;
    float down = std::max(0.0f, -w.mesh.normals[i].y);
    float dark = shading.bottom * (1 - fromBottom) * (1 - fromBottom) + shading.underside * down +
                 shading.inner * (1 - fromAxis) * (1 - fromAxis);
    float keep = std::clamp(1.0f - dark * w.shade[i], 0.0f, 1.0f);
    glm::vec4& c = w.mesh.colors[i];
    c = glm::vec4(glm::vec3(c) * keep, c.a);
  }
}

void Append(render::Mesh& to, const render::Mesh& from) {
  // Taken before the positions grow: with 24 vertices already present, index 0 of the added mesh
  // becomes 24.
  auto base = static_cast<uint32_t>(to.positions.size());
  to.positions.insert(to.positions.end(), from.positions.begin(), from.positions.end());
  to.normals.insert(to.normals.end(), from.normals.begin(), from.normals.end());
  to.colors.insert(to.colors.end(), from.colors.begin(), from.colors.end());
  for (uint32_t i : from.indices) to.indices.push_back(base + i);
}

}  // namespace

Model Model::Compose(std::string name, std::vector<Bone> bones, const std::vector<Part>& parts, Shading shading) {
  Model model;
  model.name_ = std::move(name);
  model.bones_ = std::move(bones);

  // Each bone's transform from its own space to model space at rest. The order check ensures that
  // rest[parent] is already filled in; a negative parent means the bone hangs directly on the
  // root. Without rotations, a bone 0.5 above a parent that is 1 above the root ends up at 1.5.
  std::vector<glm::mat4> rest(model.bones_.size());
  for (size_t i = 0; i < model.bones_.size(); ++i) {
    int parent = model.bones_[i].parent;
    if (parent >= static_cast<int>(i)) throw std::invalid_argument("a bone must come after its parent");
    rest[i] = (parent < 0 ? glm::mat4(1.0f) : rest[static_cast<size_t>(parent)]) * BoneMatrix(model.bones_[i]);
  }

  // A model without bones still gets one piece, which collects all its parts; the last loop then
  // has nothing to do, and only the merged mesh results.
  std::vector<Workpiece> pieces(std::max<size_t>(model.bones_.size(), 1));
  for (const auto& part : parts) {
    bool boned = !model.bones_.empty();
    if (boned && (part.bone < 0 || part.bone >= static_cast<int>(model.bones_.size()))) {
      throw std::invalid_argument("a part hangs on a bone the model does not have");
    }
    size_t slot = boned ? static_cast<size_t>(part.bone) : 0;
    Polyhedron shape = part.primitive.Build();
    // A part is placed relative to its bone, so it has to be carried into model space before it
    // joins the others.
    if (boned) shape.Transform(rest[slot]);
    Workpiece& w = pieces[slot];
    shape.Flatten(w.mesh, [&](size_t face) { return part.primitive.FaceColor(face); });
    // Fills in only the vertices this part has just added; those of earlier parts on the same bone
    // keep their own shade.
    w.shade.resize(w.mesh.positions.size(), part.primitive.shade);
  }

  // Measured over all pieces before any is darkened, so that a raised part is shaded by its place
  // in the whole model, not as if it had a bottom of its own.
  float minY = std::numeric_limits<float>::max();
  float maxY = std::numeric_limits<float>::lowest();
  float maxRadius = 0;
  for (const auto& w : pieces) {
    for (const auto& p : w.mesh.positions) {
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
      maxRadius = std::max(maxRadius, glm::length(glm::vec2(p.x, p.z)));
    }
  }

  model.merged_ = std::make_shared<render::Mesh>();
  // Merging must come before the loop below, which shifts the pieces into bone space and then
  // moves their meshes away.
  for (auto& w : pieces) {
    Darken(w, shading, minY, maxY, maxRadius);
    Append(*model.merged_, w.mesh);
  }
  model.merged_->RecalculateBounds();

  for (size_t i = 0; i < model.bones_.size(); ++i) {
    render::Mesh& m = pieces[i].mesh;
    // A bone that carries no part gets no mesh here, and Build adds no renderer for a bone whose
    // mesh is null.
    if (m.positions.empty()) continue;
    // Bones carry no scale, so the inverse rest rotation also carries the normals back.
    glm::mat4 toBone = glm::inverse(rest[i]);
    // The 3x3 part leaves out the translation, which must not affect directions.
    glm::mat3 turn(toBone);
    for (auto& p : m.positions) p = glm::vec3(toBone * glm::vec4(p, 1.0f));
    for (auto& n : m.normals) n = glm::normalize(turn * n);
    m.RecalculateBounds();
    model.bones_[i].mesh = std::make_shared<render::Mesh>(std::move(m));
  }
  return model;
}

// Climbs from the bone to the top and joins the names in reverse, giving for example
// "hips/spine/head". That is the chain of child names Build creates, without the root object's
// own. An index out of range throws std::out_of_range.
std::string Model::BonePath(size_t bone) const {
  std::vector<const std::string*> chain;
  for (int b = static_cast<int>(bone); b >= 0; b = bones_.at(static_cast<size_t>(b)).parent) {
    chain.push_back(&bones_[static_cast<size_t>(b)].name);
  }
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += **it;
  }
  return path;
}

namespace {
void AddMesh(Object& parent, const std::shared_ptr<render::Mesh>& mesh, const std::shared_ptr<Material>& material) {
  // The renderer sits on a child of its own, named "Mesh", which is why Load forbids that name for
  // bones. The mesh is passed on as a shared pointer, so what is built from one model uses the
  // same mesh data.
  auto& renderer = parent.AddChild("Mesh").Add<MeshRenderer>();
  renderer.mesh = mesh;
  renderer.SetMaterial(material);
}
}  // namespace

Object& Model::Build(Object& root, std::shared_ptr<Material> material) const {
  if (!material) material = AssetLibrary::Get().ModelMaterial();
  if (IsStatic()) {
    AddMesh(root, merged_, material);
    return root;
  }
  std::vector<Object*> made(bones_.size(), nullptr);
  for (size_t i = 0; i < bones_.size(); ++i) {
    const Bone& bone = bones_[i];
    // The parent's object already exists, since Compose refused any bone listed before its parent.
    Object& parent = bone.parent < 0 ? root : *made[static_cast<size_t>(bone.parent)];
    Object& object = parent.AddChild(bone.name);
    object.transform().SetLocal(bone.position, bone.rotation);
    if (bone.mesh) AddMesh(object, bone.mesh, material);
    if (!bone.active) object.SetActive(false);
    made[i] = &object;
  }
  return root;
}

// --- reading the file ---

namespace {

Pivot ReadPivot(const JsonNode& part) {
  auto node = part.Find("pivot");
  if (!node) return Pivot::Centre;
  std::string name = node->String();
  if (name == "centre" || name == "center") return Pivot::Centre;
  if (name == "bottom") return Pivot::Bottom;
  if (name == "top") return Pivot::Top;
  node->Fail("expected \"centre\", \"bottom\" or \"top\"");
}

// The default depends on the shape, so ReadPrimitive must know the shape first. A single number
// serves for both axes: 0.5 means [0.5, 0.5].
glm::vec2 ReadTaper(const JsonNode& part, Shape shape) {
  auto node = part.Find("taper");
  if (!node) return Primitive::DefaultTaper(shape);
  glm::vec2 t = node->IsNumber() ? glm::vec2(node->Float()) : node->Vector2();
  if (t.x < 0 || t.y < 0 || t.x > kMaxTaper || t.y > kMaxTaper) node->Fail("must lie in 0 .. 4");
  return t;
}

Primitive ReadPrimitive(const JsonNode& part, const Palette& palette, size_t index) {
  Primitive p;
  auto shapeNode = part["shape"];
  auto shape = Primitive::ParseShape(shapeNode.String());
  if (!shape) {
    shapeNode.Fail("unknown shape; expected box, frustum, cylinder, cone, sphere, capsule, wedge or prism");
  }
  p.shape = *shape;
  auto sizeNode = part["size"];
  p.size = sizeNode.Vector3OrScalar();
  if (p.size.x <= 0 || p.size.y <= 0 || p.size.z <= 0) sizeNode.Fail("every extent must be above 0");
  p.position = part.Vector3("position", glm::vec3(0));
  p.rotation = part.Vector3("rotation", glm::vec3(0));
  p.pivot = ReadPivot(part);
  p.taper = ReadTaper(part, p.shape);
  if (auto bend = part.Find("bend")) p.bend = bend->Vector2();
  // Without a seed, the first part gets 1 and the fifth gets 5. Inserting a part therefore changes
  // the seeds of those after it, unless they name their own.
  p.seed = static_cast<uint64_t>(part.IntIn("seed", 0, INT32_MAX, static_cast<int>(kSeedBase + index)));
  // The jitter limit follows the thinnest extent: a size of [1, 0.4, 2] allows up to 0.4 * 0.25 =
  // 0.1.
  float smallest = std::min({p.size.x, p.size.y, p.size.z});
  p.jitter = part.FloatIn("jitter", 0.0f, smallest * kMaxJitterShare, 0.0f);
  // 0 lies outside the allowed range and so can only mean that the part named no number of sides.
  p.sides = part.IntIn("sides", 3, kMaxSides, 0);
  p.detail = part.IntIn("detail", 0, kMaxDetail, 1);
  auto colorNode = part["color"];
  auto color = palette.Find(colorNode.String());
  if (!color) colorNode.Fail("no colour \"" + colorNode.String() + "\" in the palette");
  p.color = *color;
  // The fallback is the value Primitive starts with, read before the assignment replaces it.
  p.variation = part.FloatIn("variation", 0.0f, 0.5f, p.variation);
  p.shade = part.FloatIn("shade", 0.0f, 2.0f, 1.0f);
  return p;
}

}  // namespace

Model Model::Load(const std::filesystem::path& file, const Palette& palette) {
  auto doc = JsonDocument::Read(file);
  JsonNode root = doc.Root();
  root.AllowOnly({"bones", "parts", "shading"});

  Shading shading;
  if (auto s = root.Find("shading")) {
    s->AllowOnly({"bottom", "underside", "inner"});
    // Keys left out keep the defaults of Shading, so a file can change one of the three alone.
    shading.bottom = s->FloatIn("bottom", 0, 1, shading.bottom);
    shading.underside = s->FloatIn("underside", 0, 1, shading.underside);
    shading.inner = s->FloatIn("inner", 0, 1, shading.inner);
  }

  std::vector<Bone> bones;
  std::map<std::string, int, std::less<>> boneIndex;
  if (auto list = root.Find("bones")) {
    for (size_t i = 0; i < list->Size(); ++i) {
      JsonNode b = list->At(i);
      b.AllowOnly({"name", "parent", "position", "rotation", "active"});
      Bone bone;
      auto nameNode = b["name"];
      bone.name = nameNode.String();
      // A slash would split the name in BonePath, where it separates bones.
      if (bone.name.empty() || bone.name.find('/') != std::string::npos || bone.name == "Mesh") {
        nameNode.Fail("a bone needs a name without '/' other than \"Mesh\"");
      }
      if (boneIndex.count(bone.name) != 0) nameNode.Fail("another bone has this name");
      if (auto parent = b.Find("parent")) {
        // Only bones already read are in the index, and a bone enters it after its own parent
        // lookup. A later bone or the bone itself is thus refused as a parent, which rules out
        // cycles and gives the order Compose demands.
        auto it = boneIndex.find(parent->String());
        if (it == boneIndex.end()) parent->Fail("no bone \"" + parent->String() + "\" is listed before this one");
        bone.parent = it->second;
      }
      bone.position = b.Vector3("position", glm::vec3(0));
      bone.rotation = Euler(b.Vector3("rotation", glm::vec3(0)));
      bone.active = b.Bool("active", true);
      boneIndex.emplace(bone.name, static_cast<int>(bones.size()));
      bones.push_back(std::move(bone));
    }
    // An empty list fails, so from here on an empty `bones` means that the file has no "bones" at
    // all.
    if (bones.empty()) list->Fail("a model with a bone list needs at least one bone");
  }

  std::vector<Part> parts;
  JsonNode list = root["parts"];
  for (size_t i = 0; i < list.Size(); ++i) {
    JsonNode p = list.At(i);
    p.AllowOnly({"shape", "size", "bone", "position", "rotation", "pivot", "taper", "bend", "jitter", "seed", "sides",
                 "detail", "color", "variation", "shade"});
    Part part;
    part.primitive = ReadPrimitive(p, palette, i);
    // Either no part names a bone or each one must: in a model with bones, a part without "bone"
    // fails as missing instead of falling to the first bone.
    if (bones.empty()) {
      if (p.Has("bone")) p["bone"].Fail("this model has no bones");
    } else {
      auto boneNode = p["bone"];
      auto it = boneIndex.find(boneNode.String());
      if (it == boneIndex.end()) boneNode.Fail("no bone \"" + boneNode.String() + "\" in this model");
      part.bone = it->second;
    }
    parts.push_back(part);
  }
  if (parts.empty()) list.Fail("a model needs at least one part");

  return Compose(file.stem().string(), std::move(bones), parts, shading);
}

}  // namespace engine::assets
