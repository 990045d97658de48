// Effects of a camera's picture: grass after the opaque scene, decals on the copied depth, then particles,
// lines and trails, far ones first.
#include <algorithm>
#include <cmath>
#include <map>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Decal.h"
#include "engine/render/GrassRenderer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererState.h"
#include "engine/render/Shader.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"

namespace engine {

using render::CameraPass;
using render::EffectBatch;

namespace {

// Decals fade out over this share of their draw distance.
constexpr float kDecalFade = 0.2f;

// The range test comes before the shift because shifting a 32-bit value by a negative count or by
// 32 and more is undefined. An object on such a layer is simply not drawn.
bool InMask(const Component& c, uint32_t mask) {
  int layer = c.GetObject().Layer();
  return layer >= 0 && layer < 32 && (mask & (1u << layer));
}

// Two vertices across the ribbon at each point, then two triangles between neighbours.
void AddRibbon(EffectBatch& batch, const std::vector<Vec3>& pts, const std::vector<float>& widths,
               const std::vector<Vec4>& colors, Vec3 eye, bool loop) {
  const size_t n = pts.size();
  if (n < 2) return;
  auto base = static_cast<uint32_t>(batch.vertices.size());
  // A loop visits its first point again at the end, with u = 1, so the texture does not run
  // backwards over the closing piece. Four looped points give five pairs of vertices and u of 0,
  // 0.25, 0.5, 0.75 and 1.
  const size_t count = loop ? n + 1 : n;
  for (size_t k = 0; k < count; ++k) {
    size_t i = k % n;
    // The ends of an open ribbon use themselves as the missing neighbour, which makes the tangent
    // one-sided there. Adding n before subtracting 1 keeps the unsigned index from wrapping below
    // zero.
    Vec3 prev = pts[(i == 0 && !loop) ? 0 : (i + n - 1) % n];
    Vec3 next = pts[(i == n - 1 && !loop) ? n - 1 : (i + 1) % n];
    Vec3 tangent = next - prev;
    // Neighbours that coincide have no direction, and normalizing a zero vector would put NaN into
    // the vertices.
    if (glm::dot(tangent, tangent) < 1e-12f) tangent = Vec3(1, 0, 0);
    // The side is perpendicular to both the ribbon and the line to the eye, which turns the flat
    // strip towards the camera. When the eye looks straight along the ribbon the cross product
    // vanishes and world up takes its place.
    Vec3 side = glm::cross(glm::normalize(tangent), eye - pts[i]);
    float len = glm::length(side);
    side = len > 1e-6f ? side / len : Vec3(0, 1, 0);
    side *= widths[i] * 0.5f;
    float u = static_cast<float>(k) / static_cast<float>(count - 1);
    batch.vertices.push_back({pts[i] - side, colors[i], {u, 0}});
    batch.vertices.push_back({pts[i] + side, colors[i], {u, 1}});
  }
  // Each pair shares its vertices with the next quad. With base 0 and k = 1 the quad uses vertices
  // 2 to 5, as triangles 2, 3, 5 and 2, 5, 4.
  for (uint32_t k = 0; k + 1 < count; ++k) {
    uint32_t a = base + k * 2;
    batch.indices.insert(batch.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
}

}  // namespace

// Builds world-space triangles on the CPU, one batch for each visible particle system, line or
// trail, then sorts the batches and hands them to DrawEffects. Sorting is by whole batch, so the
// sprites of two overlapping particle systems are never interleaved.
void Renderer::DrawEffectPass(CameraPass& pass) {
  render::RendererState& s = *state_;
  // The rows of the view rotation are the camera's axes in world space. glm indexes the column
  // first, so a row is gathered from three columns.
  const Vec3 right{pass.view[0][0], pass.view[1][0], pass.view[2][0]};
  const Vec3 up{pass.view[0][1], pass.view[1][1], pass.view[2][1]};
  std::vector<EffectBatch> batches;

  for (ParticleSystem* ps : particles_) {
    if (ps->Particles().empty() || !InMask(*ps, pass.cullingMask)) continue;
    EffectBatch batch;
    batch.material = ps->material ? ps->material : s.defaultParticle;
    const bool local = ps->space == ParticleSpace::Local;
    const Mat4& toWorld = ps->transform().LocalToWorld();
    struct Sprite {
      Vec3 position;
      float size;
      Vec4 color;
      float rotation;
      float depth;
    };
    std::vector<Sprite> sprites;
    sprites.reserve(ps->Particles().size());
    render::Bounds bounds;
    for (const auto& p : ps->Particles()) {
      float life = std::min(p.age / p.lifetime, 1.0f);
      Vec3 at = local ? Vec3(toWorld * Vec4(p.position, 1)) : p.position;
      float size = p.size * ps->sizeOverLife.Evaluate(life);
      bounds.Encapsulate(at);
      sprites.push_back({at, size, p.color * ps->colorOverLife.Evaluate(life), p.rotation,
                         glm::dot(at - pass.position, pass.forward)});
    }
    // The bounds hold only the sprites' centres, so two units on each side leave room for their
    // size.
    if (!pass.frustum.Intersects(render::Bounds{bounds.min - Vec3(2), bounds.max + Vec3(2)})) continue;
    // Blended sprites must be laid over what is behind them, so the farthest along the view
    // direction comes first.
    std::sort(sprites.begin(), sprites.end(), [](const Sprite& a, const Sprite& b) { return a.depth > b.depth; });
    for (const Sprite& sp : sprites) {
      float half = sp.size * 0.5f;
      // The half size is folded into the sine and cosine, so r and u are already half edges. At
      // size 2 and rotation 0 they are right and up; at 90 degrees they are up and minus right.
      float c = std::cos(glm::radians(sp.rotation)) * half;
      float sn = std::sin(glm::radians(sp.rotation)) * half;
      Vec3 r = right * c + up * sn;
      Vec3 u = up * c - right * sn;
      auto base = static_cast<uint32_t>(batch.vertices.size());
      batch.vertices.push_back({sp.position - r - u, sp.color, {0, 0}});
      batch.vertices.push_back({sp.position - r + u, sp.color, {0, 1}});
      batch.vertices.push_back({sp.position + r + u, sp.color, {1, 1}});
      batch.vertices.push_back({sp.position + r - u, sp.color, {1, 0}});
      batch.indices.insert(batch.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    batch.distance = glm::dot(bounds.Center() - pass.position, pass.forward);
    batches.push_back(std::move(batch));
  }

  for (LineRenderer* line : lines_) {
    if (line->points.size() < 2 || !InMask(*line, pass.cullingMask)) continue;
    EffectBatch batch;
    batch.material = line->material ? line->material : s.defaultLine;
    std::vector<Vec3> pts;
    std::vector<float> widths;
    std::vector<Vec4> colors;
    render::Bounds bounds;
    const size_t n = line->points.size();
    for (size_t i = 0; i < n; ++i) {
      Vec3 p = line->useWorldSpace ? line->points[i] : line->transform().TransformPoint(line->points[i]);
      // The check for two points above keeps n - 1 from being zero. Three points get t = 0, 0.5
      // and 1, whatever the distances between them.
      float t = static_cast<float>(i) / static_cast<float>(n - 1);
      pts.push_back(p);
      widths.push_back(glm::mix(line->startWidth, line->endWidth, t));
      colors.push_back(glm::mix(line->startColor, line->endColor, t));
      bounds.Encapsulate(p);
    }
    // The bounds follow the centre line, so they are widened by the larger end width; half of it
    // would already reach the ribbon's edge.
    float pad = std::max(line->startWidth, line->endWidth);
    if (!pass.frustum.Intersects(render::Bounds{bounds.min - Vec3(pad), bounds.max + Vec3(pad)})) continue;
    AddRibbon(batch, pts, widths, colors, pass.position, line->loop);
    batch.distance = glm::dot(bounds.Center() - pass.position, pass.forward);
    batches.push_back(std::move(batch));
  }

  const double now = Time::Now();
  for (TrailRenderer* trail : trails_) {
    if (trail->Points().empty() || !InMask(*trail, pass.cullingMask)) continue;
    EffectBatch batch;
    batch.material = trail->material ? trail->material : s.defaultLine;
    std::vector<Vec3> pts;
    std::vector<float> widths;
    std::vector<Vec4> colors;
    render::Bounds bounds;
    auto add = [&](Vec3 p, double born) {
      // Age runs from 0 for a point just born to 1 at the end of the trail's time. With a time of
      // 2 seconds, a point born half a second ago gets 0.25, a quarter of the way from the start
      // look to the end look. A time of zero counts as fully aged, which avoids the division.
      float age = trail->time > 0 ? static_cast<float>((now - born) / trail->time) : 1.0f;
      age = std::clamp(age, 0.0f, 1.0f);
      pts.push_back(p);
      widths.push_back(glm::mix(trail->startWidth, trail->endWidth, age));
      colors.push_back(glm::mix(trail->startColor, trail->endColor, age));
      bounds.Encapsulate(p);
    };
    for (const auto& p : trail->Points()) add(p.position, p.born);
    // While emitting, the object's current position is added as the newest point, so the ribbon
    // reaches the object between recorded points.
    if (trail->emitting) add(trail->transform().Position(), now);
    if (pts.size() < 2) continue;
    AddRibbon(batch, pts, widths, colors, pass.position, false);
    batch.distance = glm::dot(bounds.Center() - pass.position, pass.forward);
    batches.push_back(std::move(batch));
  }

  // A stable sort keeps batches at equal distance in the order they were built: particles, then
  // lines, then trails.
  std::stable_sort(batches.begin(), batches.end(),
                   [](const EffectBatch& a, const EffectBatch& b) { return a.distance > b.distance; });
  s.DrawEffects(batches, pass, globals);
}

void Renderer::DrawDecalPass(CameraPass& pass) {
  // Visible decals are gathered by material so that each material needs one instanced draw of the
  // unit box, with the matrix and colour supplied per instance.
  if (decals_.empty()) return;
  render::RendererState& s = *state_;
  std::map<Material*, std::vector<render::InstanceData>> groups;
  // The groups are keyed by raw pointer; this map holds a shared owner for each key until the
  // draws are done.
  std::map<Material*, std::shared_ptr<Material>> keep;
  for (Decal* d : decals_) {
    if (!InMask(*d, pass.cullingMask)) continue;
    // The size scales the unit box before the object's transform, so it is measured in the
    // object's space. The last column is then the decal's centre in the world.
    Mat4 model = d->transform().LocalToWorld() * glm::scale(Mat4(1), d->size);
    const float distance = glm::distance(Vec3(model[3]), pass.position);
    // Besides dropping far decals, this skips every decal with a draw distance of zero, so the
    // fade below never divides by zero.
    if (distance >= d->drawDistance) continue;
    render::Bounds box = render::Bounds{Vec3(-0.5f), Vec3(0.5f)}.Transformed(model);
    if (!pass.frustum.Intersects(box)) continue;
    auto& material = d->material ? d->material : s.defaultDecal;
    keep[material.get()] = material;
    Vec4 color = d->color;
    // At a draw distance of 70 the fade covers the last 14 units: full strength up to 56, half at
    // 63, nothing at 70.
    color.a *= std::clamp((d->drawDistance - distance) / (d->drawDistance * kDecalFade), 0.0f, 1.0f);
    groups[material.get()].push_back(render::InstanceData{model, color, Vec4(0)});
  }
  render::GpuMesh& box = s.cache.Upload(s.unitBox);
  for (auto& [raw, instances] : groups) {
    Material& material = *keep[raw];
    render::GlProgram* program = s.Program(material.Shader(), &material.values);
    if (!program) continue;
    const ShaderSource* source = ShaderLibrary::Find(material.Shader());
    program->Apply(&material.values, globals, source ? &source->defaults : nullptr, s.cache, pass.textures, true);
    s.ApplyState(material, false);
    // The boxes' back faces are drawn. Where the scene's surface lies beyond a back face it is outside the box,
    // so the depth test drops those pixels before they are shaded: the sky and the far ground behind a blob
    // shadow cost nothing.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_GEQUAL);
    s.cache.UploadInstances(instances);
    glBindVertexArray(box.vao);
    s.cache.BindInstances(0);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(box.submeshes[0].indexCount), GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    ++stats_.drawCalls;
  }
  // The depth comparison is global GL state, so it is put back or later draws would keep the
  // reversed test.
  glDepthFunc(GL_LEQUAL);
  glBindVertexArray(0);
}

void Renderer::DrawGrassPass(CameraPass& pass) {
  // Each grass renderer keeps a static instance buffer, sorted into chunks in the object's own
  // space. Moving the object changes only a uniform and the culling, not the buffer.
  render::RendererState& s = *state_;
  // Forget the device copies of grass that left.
  for (auto it = s.grassGpu.begin(); it != s.grassGpu.end();) {
    // Only addresses are compared, so a key whose grass renderer has been destroyed is never
    // dereferenced.
    bool present =
        std::find_if(grass_.begin(), grass_.end(), [&](GrassRenderer* g) { return g == it->first; }) != grass_.end();
    if (!present || it->second.points.expired()) {
      glDeleteBuffers(1, &it->second.buffer);
      // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
      it = s.grassGpu.erase(it);
    } else {
      ++it;
    }
  }
  for (GrassRenderer* g : grass_) {
    if (!g->points || g->points->positions.empty() || !InMask(*g, pass.cullingMask)) continue;
    auto& gpu = s.grassGpu[g];
    const render::Mesh& pts = *g->points;
    const float chunk = std::max(g->chunkSize, 1.0f);
    // Another mesh, a new version of the same mesh, another chunk size or a missing buffer each
    // force a rebuild; otherwise last frame's buffer is used again.
    if (gpu.points.lock() != g->points || gpu.version != pts.Version() || gpu.chunkSize != chunk || !gpu.buffer) {
      gpu.points = g->points;
      gpu.version = pts.Version();
      gpu.chunkSize = chunk;
      // Sort the points into square chunks so that each chunk is one run of instances.
      std::map<std::pair<int, int>, std::vector<size_t>> cells;
      for (size_t i = 0; i < pts.positions.size(); ++i) {
        const Vec3& p = pts.positions[i];
        // Floor keeps cells equally wide across zero, where a plain cast would merge the cells on
        // both sides. With chunks of 16, x = -3 falls in cell -1, x = 3 in cell 0 and x = 20 in
        // cell 1.
        cells[{static_cast<int>(std::floor(p.x / chunk)), static_cast<int>(std::floor(p.z / chunk))}].push_back(i);
      }
      std::vector<render::InstanceData> data;
      data.reserve(pts.positions.size());
      gpu.chunks.clear();
      for (auto& [cell, members] : cells) {
        render::RendererState::GrassChunk c;
        c.first = data.size();
        for (size_t i : members) {
          const Vec3& p = pts.positions[i];
          // Normals, colours and sizes are optional per point; a short or empty array falls back
          // to up, white and a size of 1.
          Vec3 n = i < pts.normals.size() ? pts.normals[i] : Vec3(0, 1, 0);
          Vec4 color = i < pts.colors.size() ? pts.colors[i] : Vec4(1);
          Vec2 size = i < pts.uvs.size() ? pts.uvs[i] : Vec2(1);
          render::InstanceData inst{};
          // Grass packs its own data into the instance layout: the model matrix's first columns
          // hold the point and normal, and the emission holds the size. The w value depends only
          // on the index, so a rebuild repeats it; point 100 gets 3 * 0.173 = 0.519.
          inst.model[0] = Vec4(p, static_cast<float>(i % 97) * 0.173f);
          inst.model[1] = Vec4(n, 0);
          inst.tint = color;
          inst.emission = Vec4(size, 0, 0);
          data.push_back(inst);
          c.bounds.Encapsulate(p);
          // The chunk must also enclose the blades above their roots, or it would be culled while
          // they are in view. A height of 1 adds a point 1.3 up, and a height of 0 still adds
          // 0.13.
          c.bounds.Encapsulate(p + Vec3(0, std::max(size.y, 0.1f) * 1.3f, 0));
        }
        c.count = members.size();
        gpu.chunks.push_back(c);
      }
      if (!gpu.buffer) glGenBuffers(1, &gpu.buffer);
      glBindBuffer(GL_ARRAY_BUFFER, gpu.buffer);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(render::InstanceData)), data.data(),
                   GL_STATIC_DRAW);
    }
    const auto& material = g->material ? g->material : s.defaultGrass;
    render::GlProgram* program = s.Program(material->Shader(), &material->values);
    if (!program) continue;
    const ShaderSource* source = ShaderLibrary::Find(material->Shader());
    program->Apply(&material->values, globals, source ? &source->defaults : nullptr, s.cache, pass.textures, true);
    const Mat4& toWorld = g->transform().LocalToWorld();
    glUniformMatrix4fv(program->Location("_ObjectToWorld"), 1, GL_FALSE, &toWorld[0][0]);
    glUniform1f(program->Location("_FadeDistance"), g->drawDistance);
    s.ApplyState(*material, false);
    render::GpuMesh& tuft = s.cache.Upload(g->tuft ? g->tuft : s.grassTuft);
    glBindVertexArray(tuft.vao);
    // The end of the last submesh is taken as the index count of the whole tuft, so one call draws
    // all its submeshes. This relies on them lying one after another from index 0.
    const auto& sub = tuft.submeshes.back();
    const GLsizei indexCount = static_cast<GLsizei>(sub.firstIndex + sub.indexCount);
    for (const auto& c : gpu.chunks) {
      render::Bounds world = c.bounds.Transformed(toWorld);
      if (!pass.frustum.Intersects(world)) continue;
      // Clamping the camera position to the box gives the box's nearest point, or the camera
      // itself when it is inside. A chunk is dropped only when even that point is too far.
      Vec3 nearest = glm::clamp(pass.position, world.min, world.max);
      if (glm::distance(nearest, pass.position) > g->drawDistance) continue;
      // This draw call has no first-instance argument, so the chunk is selected by a byte offset
      // into the buffer. That is why a chunk's instances must be contiguous.
      s.cache.BindInstances(c.first * sizeof(render::InstanceData), gpu.buffer);
      glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(c.count));
      ++stats_.drawCalls;
      stats_.triangles += static_cast<int64_t>(indexCount / 3) * static_cast<int64_t>(c.count);
    }
  }
  glBindVertexArray(0);
}

}  // namespace engine

namespace engine::render {

// Draws the batches in the order given, so the caller must have sorted them. All of them stream
// through the same two buffers, each overwriting the one before.
void RendererState::DrawEffects(std::vector<EffectBatch>& batches, const CameraPass& pass,
                                const ShaderValues& globals) {
  if (batches.empty()) return;
  glBindVertexArray(effectVao);
  for (EffectBatch& batch : batches) {
    if (batch.indices.empty()) continue;
    GlProgram* program = Program(batch.material->Shader(), &batch.material->values);
    if (!program) continue;
    const ShaderSource* source = ShaderLibrary::Find(batch.material->Shader());
    // Additive effects fade into fog by dimming, not by turning fog-coloured.
    ShaderValues values = globals;
    // The flag goes into this batch's copy, leaving the shared globals unchanged for the next
    // batch.
    values.SetFloat("_Additive", batch.material->blend == BlendMode::Additive ? 1.0f : 0.0f);
    program->Apply(&batch.material->values, values, source ? &source->defaults : nullptr, cache, pass.textures, true);
    ApplyState(*batch.material, false);
    glBindVertexArray(effectVao);
    glBindBuffer(GL_ARRAY_BUFFER, effectVertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(EffectVertex)),
                 batch.vertices.data(), GL_STREAM_DRAW);
    // The index buffer binding is part of the vertex array's state, so effectVao must be bound
    // here or the indices would go into another mesh's buffer.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.indices.size() * sizeof(uint32_t)),
                 batch.indices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indices.size()), GL_UNSIGNED_INT, nullptr);
  }
  glBindVertexArray(0);
}

}  // namespace engine::render
