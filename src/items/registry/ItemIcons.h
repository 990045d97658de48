// The icons of items and powerups, drawn from their models the first time each is shown and kept for the
// runtime (a runtime service: its textures live as long as its window). Cells, the cursor, notices and the
// powerup list all show these; without a window that can draw, the pictures stay empty.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Sprite.h"

namespace engine {
class RenderTexture;
}

namespace borl {

class InventoryItem;
struct Powerup;

class ItemIcons {
 public:
  /// Pixels on a side of every icon.
  static constexpr int kPixels = 128;

  /// The icon service of the current runtime.
  static ItemIcons& Current();

  const engine::ui::Sprite& Of(const InventoryItem& item);
  const engine::ui::Sprite& Of(const Powerup& powerup);
  /// The icon of any model under assets/models.
  const engine::ui::Sprite& OfModel(std::string_view model);

 private:
  struct Icon {
    std::shared_ptr<engine::RenderTexture> picture;  // keeps the drawn picture's device side alive
    engine::ui::Sprite sprite;
  };
  std::map<std::string, Icon, std::less<>> icons_;
};

}  // namespace borl
