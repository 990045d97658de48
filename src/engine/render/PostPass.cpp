// Screen effects, each a full-screen pass: ambient occlusion darkens creases found in the depth, motion
// blur smears along the camera's own motion since the last frame, bloom adds a blurred copy of what is
// brightest, chromatic aberration splits red and blue towards the corners. The last pass writes the window.
#include <memory>

#include "engine/render/RendererState.h"

namespace engine::render {

namespace {

// One triangle covers the screen without a vertex buffer: vertices 0, 1 and 2 land at (-1, -1),
// (3, -1) and (-1, 3), and v_UV runs from 0 to 1 across the visible part.
const char* kFullScreenVertex = R"(#version 300 es
out vec2 v_UV;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_UV = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Build puts this in front of each effect's body, so the bodies carry no version line and share
// these uniforms. LinearDepth turns a stored depth into a distance: with near 0.1 and far 100, 0
// gives 0.1 and 1 gives 100.
const char* kHeader = R"(#version 300 es
precision highp float;
precision highp sampler2D;
in vec2 v_UV;
layout(location = 0) out vec4 o_Color;
uniform sampler2D u_Source;
uniform sampler2D u_Depth;
uniform vec2 u_Texel;
uniform vec4 u_Params;
uniform vec4 u_ZParams;  // near, far
uniform mat4 u_InvViewProj;
uniform mat4 u_PrevViewProj;
uniform mat4 u_Proj;
float LinearDepth(float d) {
  float n = u_ZParams.x;
  float f = u_ZParams.y;
  float z = d * 2.0 - 1.0;
  return 2.0 * n * f / (f + n - z * (f - n));
}
)";

// Bloom draws with this to shrink one level into the next.
const char* kCopy = R"(
void main() { o_Color = texture(u_Source, v_UV); }
)";

// u_Params: x intensity, y radius in world units. A tap occludes when it lies nearer than the surface's
// own plane would put it, so flat ground and slopes stay clean and only creases and contacts darken.
const char* kAmbientOcclusion = R"(
const int kTaps = 8;
float DepthAt(vec2 uv) { return LinearDepth(texture(u_Depth, uv).r); }
void main() {
  vec4 c = texture(u_Source, v_UV);
  float raw = texture(u_Depth, v_UV).r;
  if (raw >= 1.0) { o_Color = c; return; }
  float d = LinearDepth(raw);
  // The depth's slope per pixel, from the flatter side, so edges do not tilt the plane.
  float dxa = DepthAt(v_UV + vec2(u_Texel.x, 0.0)) - d;
  float dxb = d - DepthAt(v_UV - vec2(u_Texel.x, 0.0));
  float dya = DepthAt(v_UV + vec2(0.0, u_Texel.y)) - d;
  float dyb = d - DepthAt(v_UV - vec2(0.0, u_Texel.y));
  vec2 slope = vec2(abs(dxa) < abs(dxb) ? dxa : dxb, abs(dya) < abs(dyb) ? dya : dyb);
  float radiusUV = u_Params.y * u_Proj[1][1] * 0.5 / d;
  float angle = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453) * 6.2831853;
  float occlusion = 0.0;
  for (int i = 0; i < kTaps; ++i) {
    float a = angle + float(i) * 2.3999632;
    float r = (float(i) + 0.5) / float(kTaps);
    vec2 offset = vec2(cos(a) * u_Texel.y / u_Texel.x, sin(a)) * r * radiusUV;
    vec2 pixels = offset / u_Texel;
    float expected = d + dot(slope, pixels);
    float closer = expected - DepthAt(v_UV + offset);
    float bias = 0.02 + d * 0.002;
    occlusion += step(bias, closer) * (1.0 - smoothstep(u_Params.y, u_Params.y * 3.0, closer));
  }
  float ao = 1.0 - u_Params.x * occlusion / float(kTaps);
  o_Color = vec4(c.rgb * ao, c.a);
}
)";

// u_Params: x strength.
const char* kMotionBlur = R"(
const int kTaps = 8;
void main() {
  float raw = texture(u_Depth, v_UV).r;
  vec4 world = u_InvViewProj * vec4(vec3(v_UV, raw) * 2.0 - 1.0, 1.0);
  world /= world.w;
  vec4 prev = u_PrevViewProj * world;
  vec2 prevUV = prev.xy / prev.w * 0.5 + 0.5;
  vec2 velocity = (v_UV - prevUV) * u_Params.x;
  float len = length(velocity);
  if (len > 0.05) velocity *= 0.05 / len;
  vec4 sum = vec4(0.0);
  for (int i = 0; i < kTaps; ++i) {
    float t = float(i) / float(kTaps - 1) - 0.5;
    sum += texture(u_Source, v_UV + velocity * t);
  }
  o_Color = sum / float(kTaps);
}
)";

// u_Params: x threshold.
const char* kBright = R"(
void main() {
  vec3 c = vec3(0.0);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) c += texture(u_Source, v_UV + (vec2(x, y) - 0.5) * u_Texel).rgb;
  }
  c *= 0.25;
  float brightness = max(c.r, max(c.g, c.b));
  float keep = smoothstep(u_Params.x, u_Params.x + 0.2, brightness);
  o_Color = vec4(c * keep, 1.0);
}
)";

// u_Params: xy direction in texels.
const char* kBlur = R"(
void main() {
  vec2 step = u_Params.xy * u_Texel;
  vec3 c = texture(u_Source, v_UV).rgb * 0.227027;
  c += texture(u_Source, v_UV + step * 1.3846154).rgb * 0.3162162;
  c += texture(u_Source, v_UV - step * 1.3846154).rgb * 0.3162162;
  c += texture(u_Source, v_UV + step * 3.2307692).rgb * 0.0702703;
  c += texture(u_Source, v_UV - step * 3.2307692).rgb * 0.0702703;
  o_Color = vec4(c, 1.0);
}
)";

// u_Params: x bloom intensity, y levels of bloom (0 none), z aberration intensity, w aberration taps.
const char* kComposite = R"(
uniform sampler2D u_Bloom0;
uniform sampler2D u_Bloom1;
uniform sampler2D u_Bloom2;
void main() {
  vec3 c;
  if (u_Params.z > 0.0) {
    vec2 fromCentre = v_UV - 0.5;
    vec2 shift = fromCentre * length(fromCentre) * 2.0 * 0.02 * u_Params.z;
    int taps = int(u_Params.w);
    c.g = texture(u_Source, v_UV).g;
    float r = 0.0;
    float b = 0.0;
    for (int i = 1; i <= taps; ++i) {
      float t = float(i) / float(taps);
      r += texture(u_Source, v_UV + shift * t).r;
      b += texture(u_Source, v_UV - shift * t).b;
    }
    c.r = r / float(taps);
    c.b = b / float(taps);
  } else {
    c = texture(u_Source, v_UV).rgb;
  }
  if (u_Params.y > 0.5) {
    vec3 glow = texture(u_Bloom0, v_UV).rgb;
    if (u_Params.y > 1.5) glow += texture(u_Bloom1, v_UV).rgb + texture(u_Bloom2, v_UV).rgb;
    c += glow * u_Params.x;
  }
  o_Color = vec4(c, 1.0);
}
)";

std::unique_ptr<GlProgram> Build(const char* name, const char* body) {
  return std::make_unique<GlProgram>(name, kFullScreenVertex, std::string(kHeader) + body);
}

// The uniform goes to the program in use, so glUseProgram has to come first. Sampler 0 leaves the
// filtering to the texture's own settings, whatever an earlier pass bound to the unit.
void Bind(GlProgram& p, const char* uniform, int unit, GLuint texture) {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindSampler(static_cast<GLuint>(unit), 0);
  glUniform1i(p.Location(uniform), unit);
}

}  // namespace

// Passes the scene's colour through the active effects in turn and lets the composite pass write
// the window. Ambient occlusion and motion blur each replace the image; bloom is built beside it
// in smaller targets and added in the composite, where aberration is also applied.
void RendererState::PostProcess(const PostProcessProfile& profile, const CameraPass& main, glm::ivec2 screen) {
  // Both the blit and the draws obey the scissor, so one left on would cut the picture.
  glDisable(GL_SCISSOR_TEST);
  // An effect that is enabled at zero strength counts as off and costs no pass.
  const bool ao = profile.ambientOcclusion.enabled && profile.ambientOcclusion.intensity > 0;
  const bool motion = profile.motionBlur.enabled && profile.motionBlur.strength > 0;
  const bool bloom = profile.bloom.enabled && profile.bloom.intensity > 0;
  const bool aberration = profile.chromaticAberration.enabled && profile.chromaticAberration.intensity > 0;
  if (!ao && !motion && !bloom && !aberration) {
    // With no effect active the scene is copied straight to the window, one pixel to one, and no
    // program is built.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, screen.x, screen.y, 0, 0, screen.x, screen.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    return;
  }
  // The six programs are built together, so the first one stands for all of them.
  if (!copyProgram) {
    copyProgram = Build("copy", kCopy);
    aoProgram = Build("ambient occlusion", kAmbientOcclusion);
    motionProgram = Build("motion blur", kMotionBlur);
    brightProgram = Build("bloom threshold", kBright);
    blurProgram = Build("blur", kBlur);
    compositeProgram = Build("composite", kComposite);
  }
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  // Each pass must replace what its target held; blending would mix in the old contents.
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(emptyVao);

  const glm::vec2 texel = 1.0f / glm::vec2(screen);
  // Sets the uniforms the header shares, except u_Params, which the caller sets afterwards while
  // the program is still in use. The texel size is that of the texture being read, not of the
  // target.
  auto common = [&](GlProgram& p, GLuint source, glm::vec2 sourceTexel) {
    glUseProgram(p.Id());
    Bind(p, "u_Source", 0, source);
    Bind(p, "u_Depth", 1, scene.depth);
    glUniform2f(p.Location("u_Texel"), sourceTexel.x, sourceTexel.y);
    glUniform4f(p.Location("u_ZParams"), main.nearClip, main.farClip, 0, 0);
    glUniformMatrix4fv(p.Location("u_InvViewProj"), 1, GL_FALSE, &main.uniforms.invViewProj[0][0]);
    glUniformMatrix4fv(p.Location("u_PrevViewProj"), 1, GL_FALSE, &main.uniforms.prevViewProj[0][0]);
    glUniformMatrix4fv(p.Location("u_Proj"), 1, GL_FALSE, &main.proj[0][0]);
  };
  auto draw = [&](GpuTarget& target, glm::ivec2 size) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    // Bloom targets are smaller than the screen, so the viewport follows each target.
    glViewport(0, 0, size.x, size.y);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  };

  // A pass must not read the texture it writes, so two targets take turns: `current` is the newest
  // image and `free` the target to write next. With both effects on, occlusion goes from the scene
  // to postA, motion blur from postA to postB, and the composite reads postB.
  GLuint current = scene.color;
  GpuTarget* free = &postA;
  GpuTarget* other = &postB;
  // Occlusion runs before motion blur because it matches colour and depth at the same pixel, and
  // the depth is never smeared.
  if (ao) {
    free->Ensure(screen.x, screen.y, 0);
    common(*aoProgram, current, texel);
    // At intensity 0.5, two of the eight taps fully occluded leave 1 - 0.5 * 2 / 8 = 0.875 of the
    // colour.
    glUniform4f(aoProgram->Location("u_Params"), profile.ambientOcclusion.intensity, profile.ambientOcclusion.radius, 0,
                0);
    draw(*free, screen);
    current = free->color;
    std::swap(free, other);
  }
  if (motion) {
    free->Ensure(screen.x, screen.y, 0);
    common(*motionProgram, current, texel);
    // At strength 1 the smear spans the whole motion since the last frame, centred on the pixel;
    // the shader caps it at 0.05 of the screen.
    glUniform4f(motionProgram->Location("u_Params"), profile.motionBlur.strength, 0, 0, 0);
    draw(*free, screen);
    current = free->color;
    std::swap(free, other);
  }

  // Bloom: fast mode blurs once at a quarter of the size; otherwise a half, quarter and eighth are each
  // blurred and summed, which spreads the glow wider.
  int levels = 0;
  if (bloom) {
    levels = profile.bloom.fastMode ? 1 : 3;
    GLuint source = current;
    glm::ivec2 sourceSize = screen;
    for (int level = 0; level < levels; ++level) {
      // On a 1920 x 1080 screen fast mode works at 480 x 270; otherwise the levels are 960 x 540,
      // 480 x 270 and 240 x 135. The floor of 1 below keeps a tiny window from giving an empty
      // target.
      int shift = profile.bloom.fastMode ? 2 : level + 1;
      glm::ivec2 size = glm::max(screen >> shift, glm::ivec2(1));
      auto& down = bloomDown[static_cast<size_t>(level)];
      auto& blur = bloomBlur[static_cast<size_t>(level)];
      down.Ensure(size.x, size.y, 0);
      blur.Ensure(size.x, size.y, 0);
      // The threshold applies only once. Later levels shrink the blurred result of the one before,
      // so their glow is wider still.
      if (level == 0) {
        common(*brightProgram, source, 1.0f / glm::vec2(sourceSize));
        // The cut is soft over 0.2: with a threshold of 0.9, brightness 0.9 keeps nothing, 1.0
        // half and 1.1 everything.
        glUniform4f(brightProgram->Location("u_Params"), profile.bloom.threshold, 0, 0, 0);
      } else {
        common(*copyProgram, source, 1.0f / glm::vec2(sourceSize));
      }
      draw(down, size);
      // The blur runs across into `blur`, then up and down back into `down`, so two passes of five
      // taps do the work of 25. The weights add up to 1, which keeps the brightness, and the
      // result the composite reads is in `down`.
      common(*blurProgram, down.color, 1.0f / glm::vec2(size));
      glUniform4f(blurProgram->Location("u_Params"), 1, 0, 0, 0);
      draw(blur, size);
      common(*blurProgram, blur.color, 1.0f / glm::vec2(size));
      glUniform4f(blurProgram->Location("u_Params"), 0, 1, 0, 0);
      draw(down, size);
      source = down.color;
      sourceSize = size;
    }
  }

  common(*compositeProgram, current, texel);
  for (int i = 0; i < 3; ++i) {
    const char* names[] = {"u_Bloom0", "u_Bloom1", "u_Bloom2"};
    // Units 0 and 1 hold the source and depth, so bloom starts at 2. Levels that were not made get
    // the scene's colour, only so that each sampler has a texture; the shader does not add them.
    Bind(*compositeProgram, names[i], 2 + i, i < levels ? bloomDown[static_cast<size_t>(i)].color : scene.color);
  }
  // With four taps red and blue are averaged over a quarter, half, three quarters and all of the
  // shift, which gives a smooth fringe; one tap takes the full shift alone.
  const float taps = profile.chromaticAberration.fastMode ? 1.0f : 4.0f;
  // Zero levels or zero aberration makes the shader skip that part, so the bloom intensity can be
  // passed even when bloom is off. At intensity 1 the shift in a corner is about 0.014 of the
  // screen on each axis.
  glUniform4f(compositeProgram->Location("u_Params"), profile.bloom.intensity, static_cast<float>(levels),
              aberration ? profile.chromaticAberration.intensity : 0.0f, taps);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen.x, screen.y);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // The last Bind left unit 4 active; going back to 0 keeps a later plain glBindTexture on the
  // first unit.
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace engine::render
