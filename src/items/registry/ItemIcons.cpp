/*
 * Caches one drawn picture per model name, so an item and a powerup with the same model share an
 * icon. Both Of overloads lead to OfModel, which draws on the first request.
 */
#include "items/registry/ItemIcons.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/ModelIcon.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Runtime.h"
#include "items/powerups/PowerupData.h"
#include "items/registry/InventoryItem.h"

namespace borl {

ItemIcons& ItemIcons::Current() {
  return engine::Runtime::Current().Service<ItemIcons>();
}

const engine::ui::Sprite& ItemIcons::Of(const InventoryItem& item) {
  return OfModel(item.model);
}

const engine::ui::Sprite& ItemIcons::Of(const Powerup& powerup) {
  return OfModel(powerup.model);
}

const engine::ui::Sprite& ItemIcons::OfModel(std::string_view model) {
  auto found = icons_.find(model);
  if (found != icons_.end()) return found->second.sprite;
  Icon icon;
  icon.picture = engine::assets::ModelIcon::Draw(*engine::assets::AssetLibrary::Get().GetModel(model), kPixels);
  icon.sprite = engine::ui::Sprite::Whole(icon.picture->Color());
  // Inserting into a std::map moves no other node, so sprite references handed out earlier stay
  // valid.
  return icons_.emplace(std::string(model), std::move(icon)).first->second.sprite;
}

}  // namespace borl
