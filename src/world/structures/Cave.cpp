/*
 * Blends the cave's tint with a terrain layer's, then runs the fillers on the caller's generator,
 * chests before resources; swapping them would change what each of them draws.
 */
#include "world/structures/Cave.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "world/map/MapGenerator.h"
#include "world/resources/SpotFillers.h"
#include "world/terrain/TextureData.h"

namespace borl {

void Cave::SetCave(ConsistentRandom& random) {
  rand = &random;
  if (!rend) {
    if (auto* own = GetObject().GetInChildren<engine::MeshRenderer>(true)) rend = *own;
  }
  std::shared_ptr<TextureData> layers = textureData;
  if (!layers && MapGenerator::Instance) layers = MapGenerator::Instance->textureData;
  // The index is 2, so at least three layers are needed; otherwise the cave keeps its own tint.
  if (rend && layers && layers->layers.size() > kTintLayer) {
    rend->tint = (rend->tint + layers->layers[kTintLayer].tint) * 0.5f;
  }
  if (chestSpawner) chestSpawner->SetChests(random);
  for (SpawnResourcesInLocations* filler : GetObject().GetAllInChildren<SpawnResourcesInLocations>(true))
    filler->SetResources(random);
}

}  // namespace borl
