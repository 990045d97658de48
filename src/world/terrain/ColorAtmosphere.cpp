#include "world/terrain/ColorAtmosphere.h"

#include <cmath>
#include <stdexcept>

#include "core/match/DayCycle.h"
#include "core/random/ConsistentRandom.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Runtime.h"
#include "engine/system/Log.h"
#include "world/MatchSeed.h"
#include "world/terrain/TextureData.h"

namespace borl {
namespace {
constexpr size_t kGroundLayer = 2;
constexpr float kGrassTopLift = 1.5f;
}  // namespace

glm::vec4 ColorAtmosphere::FindRandomBlendColor(const std::vector<glm::vec4>& colors, float rand) {
  if (colors.empty()) throw std::invalid_argument("no colours to blend");
  float t = static_cast<float>(colors.size() - 1) * rand;
  auto i = static_cast<size_t>(std::floor(t));
  auto j = static_cast<size_t>(std::ceil(t));
  float f = t - static_cast<float>(i);
  return colors.at(i) * f + colors.at(j) * (1.0f - f);
}

void ColorAtmosphere::OnCreate() {
  ConsistentRandom prng(MatchSeed());
  auto r = static_cast<float>(prng.NextDouble());
  // An empty range or a missing layer leaves that colour as authored; the draws are made all the same.
  if (!colorRange.empty() && textureData && textureData->layers.size() > kGroundLayer) {
    textureData->layers[kGroundLayer].tint = FindRandomBlendColor(colorRange, r);
  }
  if (!grassColorRange.empty() && grass) {
    glm::vec4 blade = FindRandomBlendColor(grassColorRange, r);
    grass->SetColor("_BottomColor", blade);
    grass->SetColor("_TopColor", blade * kGrassTopLift);
  }
  engine::log::Info("grassindex: {}", r * static_cast<float>(colorRange.size()));
  auto r2 = static_cast<float>(prng.NextDouble());
  if (!fogColors.empty()) {
    glm::vec4 fog = FindRandomBlendColor(fogColors, r2);
    engine::Renderer::Get().environment.fogColor = glm::vec3(fog);
    // The scene's day clock takes it as its day fog; found by its component, since a clock built in the same
    // scene may not have woken yet.
    if (auto* clock = engine::Runtime::Current().FindFirst<DayCycle>(true)) clock->dayFog = glm::vec3(fog);
  }
}

}  // namespace borl
