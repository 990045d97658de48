#include "engine/render/Shapes.h"

#include <cmath>
#include <numbers>

namespace engine::render {

namespace {

// Adds the quad a b c d (clockwise seen from its front) as two triangles with its own four vertices.
void AddQuad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal) {
  auto base = static_cast<uint32_t>(m.positions.size());
  m.positions.insert(m.positions.end(), {a, b, c, d});
  m.normals.insert(m.normals.end(), 4, normal);
  m.uvs.insert(m.uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Finish(Mesh& m) {
  m.colors.assign(m.positions.size(), glm::vec4(1));
  m.RecalculateBounds();
  m.MarkDirty();
}

}  // namespace

std::shared_ptr<Mesh> Shapes::Box(glm::vec3 size) {
  auto m = std::make_shared<Mesh>();
  glm::vec3 h = size * 0.5f;
  // Each face seen from outside: bottom-left, top-left, top-right, bottom-right is clockwise.
  AddQuad(*m, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, -h.z}, {0, 0, -1});  // back
  AddQuad(*m, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, -h.y, h.z}, {0, 0, 1});       // front
  AddQuad(*m, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-h.x, -h.y, -h.z}, {-1, 0, 0});  // left
  AddQuad(*m, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z}, {1, 0, 0});       // right
  AddQuad(*m, {-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {0, 1, 0});       // top
  AddQuad(*m, {-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {0, -1, 0});  // bottom
  Finish(*m);
  return m;
}

std::shared_ptr<Mesh> Shapes::Sphere(float radius, int segments, int rings) {
  auto m = std::make_shared<Mesh>();
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  for (int r = 0; r <= rings; ++r) {
    float v = static_cast<float>(r) / static_cast<float>(rings);
    float theta = v * std::numbers::pi_v<float>;  // 0 at the top
    for (int s = 0; s <= segments; ++s) {
      float u = static_cast<float>(s) / static_cast<float>(segments);
      float phi = u * 2.0f * std::numbers::pi_v<float>;
      glm::vec3 n{std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi)};
      m->positions.push_back(n * radius);
      m->normals.push_back(n);
      m->uvs.push_back({u, 1.0f - v});
    }
  }
  auto row = static_cast<uint32_t>(segments + 1);
  for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r) {
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      uint32_t a = r * row + s;  // upper
      uint32_t b = a + row;      // lower
      // Seen from outside, growing phi runs to the left: a is upper right, a + 1 upper left.
      m->indices.insert(m->indices.end(), {a, b, b + 1, a, b + 1, a + 1});
    }
  }
  Finish(*m);
  return m;
}

std::shared_ptr<Mesh> Shapes::Plane(float size, int cells) {
  auto m = std::make_shared<Mesh>();
  cells = std::max(cells, 1);
  auto n = static_cast<uint32_t>(cells + 1);
  for (int z = 0; z <= cells; ++z) {
    for (int x = 0; x <= cells; ++x) {
      float u = static_cast<float>(x) / static_cast<float>(cells);
      float v = static_cast<float>(z) / static_cast<float>(cells);
      m->positions.push_back({(u - 0.5f) * size, 0.0f, (v - 0.5f) * size});
      m->normals.push_back({0, 1, 0});
      m->uvs.push_back({u, v});
    }
  }
  for (uint32_t z = 0; z < static_cast<uint32_t>(cells); ++z) {
    for (uint32_t x = 0; x < static_cast<uint32_t>(cells); ++x) {
      uint32_t a = z * n + x;  // near left, seen from above with z up the page
      // From above: near-left, far-left, far-right is clockwise.
      m->indices.insert(m->indices.end(), {a, a + n, a + n + 1, a, a + n + 1, a + 1});
    }
  }
  Finish(*m);
  return m;
}

std::shared_ptr<Mesh> Shapes::Quad(float size) {
  auto m = std::make_shared<Mesh>();
  float h = size * 0.5f;
  AddQuad(*m, {-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}, {0, 0, -1});
  Finish(*m);
  return m;
}

std::shared_ptr<Mesh> Shapes::GrassTuft() {
  auto m = std::make_shared<Mesh>();
  constexpr int kBlades = 3;
  for (int i = 0; i < kBlades; ++i) {
    float angle = static_cast<float>(i) * std::numbers::pi_v<float> / kBlades;
    glm::vec3 side{std::cos(angle) * 0.5f, 0, std::sin(angle) * 0.5f};
    glm::vec3 lean = glm::vec3(-side.z, 0, side.x) * 0.35f;
    auto base = static_cast<uint32_t>(m->positions.size());
    // A tapering blade: two base corners, a narrower middle, the tip; y runs 0..1 and the shader bends by it.
    m->positions.insert(m->positions.end(),
                        {-side, side, side * 0.45f + glm::vec3(0, 0.55f, 0) + lean * 0.5f,
                         -side * 0.45f + glm::vec3(0, 0.55f, 0) + lean * 0.5f, glm::vec3(0, 1, 0) + lean});
    m->normals.insert(m->normals.end(), 5, glm::vec3(0, 1, 0));
    m->uvs.insert(m->uvs.end(), {{0, 0}, {1, 0}, {1, 0.55f}, {0, 0.55f}, {0.5f, 1}});
    m->indices.insert(m->indices.end(),
                      {base, base + 3, base + 2, base, base + 2, base + 1, base + 3, base + 4, base + 2});
  }
  Finish(*m);
  return m;
}

}  // namespace engine::render
