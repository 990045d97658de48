/*
 * Runs a title sequence on two repeating timers and a per-frame ease. RiseOne moves letters from
 * sunk_ to rising_, OnUpdate lifts those in rising_, and PlantBurst calls Plant until its count is
 * full. OnStart must read the title height before it lowers the letters.
 */
#include "ui/debug/TestMoveText.h"

#include <cmath>

#include <glm/glm.hpp>

#include "combat/hit/Hitable.h"
#include "engine/math/Random.h"
#include "engine/math/Scalar.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace borl {

void TestMoveText::OnStart() {
  engine::Object& self = GetObject();
  if (self.ChildCount() > 0) riseTo_ = self.Child(0).transform().LocalPosition().y;
  for (size_t i = 0; i < self.ChildCount(); ++i) {
    engine::Object& letter = self.Child(i);
    letter.transform().SetLocalPosition(letter.transform().LocalPosition() - glm::vec3(0, kSink, 0));
    sunk_.emplace_back(letter);
  }
  InvokeRepeating(&TestMoveText::RiseOne, kFirstRise, kRiseEvery);
  // Planting waits for the letters: with 10 of them the last starts to rise at 2 + 9 * 0.08 = 2.72
  // s, and planting starts at 4 + 0.8 = 4.8 s.
  const float plantFrom = kPlantDelay + kRiseEvery * static_cast<float>(self.ChildCount());
  InvokeRepeating(&TestMoveText::PlantBurst, plantFrom, kPlantEvery);
}

void TestMoveText::RiseOne() {
  std::erase_if(sunk_, [](const engine::Ref<engine::Object>& letter) { return !letter; });
  if (sunk_.empty()) return;
  const auto pick = static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(sunk_.size())));
  rising_.push_back(sunk_[pick]);
  sunk_.erase(sunk_.begin() + static_cast<std::ptrdiff_t>(pick));
}

void TestMoveText::OnUpdate() {
  // A 0.02 s frame covers a tenth of what is left, so a letter slows as it nears its height; the
  // clamp stops a long frame from overshooting.
  const float t = engine::Clamp01(engine::Time::DeltaTime() * kRiseEase);
  for (const auto& ref : rising_) {
    auto* letter = ref.TryGet();
    if (letter == nullptr) continue;
    glm::vec3 at = letter->transform().LocalPosition();
    at.y = engine::Lerp(at.y, riseTo_, t);
    letter->transform().SetLocalPosition(at);
  }
}

void TestMoveText::PlantBurst() {
  for (int32_t i = 0; i < kTriesPerBurst; ++i) Plant();
  // Counts bursts, not trees, so the sequence ends even where no try finds level ground.
  if (++bursts >= kBursts) CancelInvoke();
}

void TestMoveText::Plant() {
  if (trees.empty()) return;
  auto& random = engine::Random::Global();
  const ObjectTemplate& tree = trees[static_cast<size_t>(random.Range(0, static_cast<int>(trees.size())))];
  const glm::vec3 from = transform().Position() +
                         glm::vec3(random.Range(-drawArea, drawArea), kProbeHeight, random.Range(-drawArea, drawArea));
  auto hit = engine::PhysicsWorld::Get().Raycast(from, glm::vec3(0, -1, 0), kProbeLength, whatIsGround);
  if (!hit || !tree) return;
  // The angle between the ground normal and straight up. Rounding can push the dot product just
  // past 1, where acos gives NaN, hence the clamp.
  const float lean =
      glm::degrees(std::acos(glm::clamp(glm::dot(glm::normalize(hit->normal), glm::vec3(0, 1, 0)), -1.0f, 1.0f)));
  if (lean > kMostLean) return;
  engine::Object& planted = engine::Object::Instantiate(tree, hit->point);
  auto* resource = planted.Get<HitableResource>();
  if (resource == nullptr) return;
  const float scale = planted.CompareTag("Count") ? kCountedTreeScale : kTreeScale;
  resource->SetDefaultScale(glm::vec3(scale));
  resource->PopIn();
}

}  // namespace borl
