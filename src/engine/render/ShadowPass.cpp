// The sun's shadow map: the view out to the shadow distance is cut into cascades, nearest the finest; each
// gets a square of the atlas, seen from the sun with an orthographic box around its slice.
#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererState.h"
#include "engine/scene/Object.h"

namespace engine::render {

namespace {

// Side of one cascade's square at quality step 0; each step up doubles it, so steps 0 to 3 give
// 512, 1024, 2048 and 4096 texels.
constexpr int kBaseResolution = 512;
// Casters this far behind a cascade's box, towards the sun, still throw their shadow into it.
constexpr float kCasterReach = 150.0f;
// Shadows fade out over the last fifth of the distance.
constexpr float kFadeStart = 0.8f;

// Rounds down to a count that Splits has a table for: 3 becomes 2, and zero or less becomes 1.
int CascadeCount(int asked) {
  return asked >= 4 ? 4 : asked >= 2 ? 2 : 1;
}

// Far edge of each cascade; at distance 100, four cascades end at 8, 20, 45 and 100. Entries past
// the count repeat the full distance.
std::array<float, kMaxCascades> Splits(int cascades, float distance) {
  switch (cascades) {
    case 4:
      return {distance * 0.08f, distance * 0.2f, distance * 0.45f, distance};
    case 2:
      return {distance * 0.3f, distance, distance, distance};
    default:
      return {distance, distance, distance, distance};
  }
}

}  // namespace

// Redraws the whole atlas on each call and fills the shadow fields of `u` for the passes that
// sample it. The texture itself is kept between calls until its size changes.
void RendererState::RenderShadows(Renderer& renderer, const CameraPass& pass, const Light& sun, FrameUniforms& u) {
  const QualitySettings& q = renderer.quality;
  const int cascades = CascadeCount(q.shadowCascades);
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  int resolution = kBaseResolution << std::clamp(q.shadowResolution, 0, 3);
  // The cascades lie side by side, so the width is what meets the device's limit: at most 8192
  // texels leaves four cascades 2048 each.
  resolution = std::min(resolution, maxSize / cascades);
  const glm::ivec2 size{resolution * cascades, resolution};
  // Storage from glTexStorage2D cannot be resized, so a new size needs a new texture and
  // framebuffer.
  if (size != shadowSize) {
    ReleaseShadows();
    shadowSize = size;
    glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT24, size.x, size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
  }
  // Hard shadows take one texel; soft ones blend texels and neighbours.
  glBindTexture(GL_TEXTURE_2D, shadowTexture);
  // Set on each call, outside the size check, so switching between hard and soft shadows works
  // without a new texture.
  GLint filter = q.shadows == ShadowQuality::Soft ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);

  const float distance = std::clamp(q.shadowDistance, 1.0f, pass.farClip);
  const auto splits = Splits(cascades, distance);
  const glm::vec3 lightDir = glm::normalize(sun.transform().Forward());
  // lookAt needs an up vector that is not parallel to the view direction, so a sun almost straight
  // overhead uses z instead.
  const glm::vec3 up = std::abs(lightDir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  // The view's slice corners come from the camera's own projection with other near and far planes.
  const float tanY = 1.0f / pass.proj[1][1];
  const float tanX = 1.0f / pass.proj[0][0];
  const glm::mat4 camWorld = glm::inverse(pass.view);

  // Casters: opaque, casting renderers; grouped by mesh so each cascade draws one call per mesh.
  struct Caster {
    MeshRenderer* renderer;
    GpuMesh* gpu;
    Bounds bounds;
  };
  std::vector<Caster> casters;
  for (MeshRenderer* r : renderer.meshRenderers_) {
    // A mesh is drawn whole below, so its first material alone decides whether it casts.
    if (!r->castShadows || !r->mesh || r->materials.empty() || r->tint.a < 0.999f) continue;
    const auto& m = r->materials.front();
    if (!m || m->IsTransparent()) continue;
    casters.push_back({r, &cache.Upload(r->mesh), r->WorldBounds()});
  }
  // The order itself means nothing; equal meshes only have to end up next to each other for the
  // runs below.
  std::sort(casters.begin(), casters.end(), [](const Caster& a, const Caster& b) { return a.gpu < b.gpu; });

  GlProgram* program = Program("ShadowCaster");
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
  // glClear obeys the scissor and the depth mask, so both are set before it; otherwise old depths
  // could survive.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, size.x, size.y);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);  // thin leaves and open shapes cast from both sides
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth slightly away from the sun, so lit surfaces do not shadow themselves.
  glPolygonOffset(2.0f, 4.0f);

  float nearSplit = pass.nearClip;
  for (int c = 0; c < cascades; ++c) {
    const float farSplit = splits[static_cast<size_t>(c)];
    glm::vec3 corners[8];
    int k = 0;
    for (float z : {nearSplit, farSplit}) {
      for (int sy = -1; sy <= 1; sy += 2) {
        for (int sx = -1; sx <= 1; sx += 2) {
          corners[k++] = glm::vec3(camWorld * glm::vec4(sx * tanX * z, sy * tanY * z, z, 1));
        }
      }
    }
    // A sphere around the slice keeps its size however the camera turns, so the box and its texels
    // do too. Rounding the radius up hides small float differences between frames.
    glm::vec3 centre{0};
    for (auto& p : corners) centre += p / 8.0f;
    float radius = 0;
    for (auto& p : corners) radius = std::max(radius, glm::distance(p, centre));
    radius = std::ceil(radius);

    // With radius 20 the eye sits 170 units before the centre and the far plane at 190, so the
    // depth range ends 20 units past the centre.
    glm::mat4 lightView = glm::lookAtLH(centre - lightDir * (radius + kCasterReach), centre, up);
    glm::mat4 lightProj = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + kCasterReach);
    // Snap the box to whole texels so shadows do not crawl as the camera moves.
    glm::mat4 lightViewProj = lightProj * lightView;
    glm::vec4 origin = lightViewProj * glm::vec4(0, 0, 0, 1);
    // The unit here is one of clip space, which is 2 wide: 1024 texels make 512 per unit.
    const float texelsPerUnit = static_cast<float>(resolution) * 0.5f;
    glm::vec2 snapped = glm::round(glm::vec2(origin) * texelsPerUnit) / texelsPerUnit;
    // Moves the projection by at most half a texel so that the world's origin lands on a whole
    // one; fixed points then keep their place within a texel.
    lightProj = glm::translate(glm::mat4(1), glm::vec3(snapped - glm::vec2(origin), 0)) * lightProj;
    lightViewProj = lightProj * lightView;

    // Read from right to left: -1..1 becomes 0..1, x shrinks to one cascade's share, then moves to
    // its square. In cascade 1 of 4, x = 0 goes to 0.5, 0.125 and at last 0.375.
    glm::mat4 toAtlas = glm::translate(glm::mat4(1), glm::vec3(static_cast<float>(c) / cascades, 0, 0)) *
                        glm::scale(glm::mat4(1), glm::vec3(1.0f / cascades, 1, 1)) *
                        glm::translate(glm::mat4(1), glm::vec3(0.5f)) * glm::scale(glm::mat4(1), glm::vec3(0.5f));
    u.shadowMatrix[c] = toAtlas * lightViewProj;
    u.shadowSplits[c] = farSplit;

    if (!program) continue;
    Frustum box = Frustum::FromMatrix(lightViewProj);
    instances.clear();
    // Each run holds a mesh, its first instance and its instance count: visible casters A, A, B
    // give A {0, 2} and B {2, 1}.
    std::vector<std::pair<GpuMesh*, std::pair<size_t, size_t>>> runs;
    for (const Caster& caster : casters) {
      if (!box.Intersects(caster.bounds)) continue;
      if (runs.empty() || runs.back().first != caster.gpu) runs.push_back({caster.gpu, {instances.size(), 0}});
      instances.push_back(InstanceData{caster.renderer->transform().LocalToWorld(), glm::vec4(1), glm::vec4(0)});
      ++runs.back().second.second;
    }
    // A copy, so the sun's matrix replaces viewProj for these draws only and the caller's `u`
    // keeps its own.
    FrameUniforms light = u;
    light.viewProj = lightViewProj;
    UploadFrame(light);
    cache.UploadInstances(instances);
    glViewport(c * resolution, 0, resolution, resolution);
    program->Apply(nullptr, renderer.globals, nullptr, cache, FrameTextures{noShadow, farDepth}, true);
    for (auto& [gpu, run] : runs) {
      glBindVertexArray(gpu->vao);
      // The draw call has no first-instance argument, so the instance attributes are pointed at
      // the run's byte offset instead.
      cache.BindInstances(run.first * sizeof(InstanceData));
      // One call covers all submeshes, from index 0 to the end of the last one, so that one must
      // also lie last in the index buffer.
      const auto& last = gpu->submeshes.back();
      glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(last.firstIndex + last.indexCount), GL_UNSIGNED_INT,
                              nullptr, static_cast<GLsizei>(run.second));
    }
    nearSplit = farSplit;
  }
  // Framebuffer, viewport, culling and blending stay as set here; a later pass has to set its own.
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindVertexArray(0);
  u.shadowParams = glm::vec4(static_cast<float>(q.shadows), static_cast<float>(cascades),
                             1.0f / static_cast<float>(resolution), kFadeStart);
}

}  // namespace engine::render
