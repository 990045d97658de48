// The emoji atlas of the chat: every picture that the emoji table (tables/emoji.txt) places, drawn into its
// cell from the drawings in tables/emoji_pictures.json. A drawing is a list of layers painted one over the
// other, each a shape in the cell's own coordinates (0 to 1, y up) with a colour:
//
//   {"circle": [x, y, r]}  {"ring": [x, y, r, halfWidth]}  {"ellipse": [x, y, rx, ry]}
//   {"segment": [x0, y0, x1, y1, halfWidth]}  {"box": [x, y, halfWidth, halfHeight], "round": r, "turn": degrees}
//   {"polygon": [[x, y], ...], "round": r}
//
// with "color" as "#RRGGBB" or "#RRGGBBAA", and "above" or "below" to keep only the part above or below a
// height. The atlas is made once for each runtime.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Sprite.h"
#include "ui/chat/EmojiText.h"

namespace engine::render {
class Texture;
}

namespace borl::content {

class EmojiAtlas {
 public:
  static EmojiAtlas& Get();

  /// The atlas, drawn on first use. Throws engine::assets::AssetError for a bad drawing or a table row that
  /// names none.
  const std::shared_ptr<engine::render::Texture>& Texture();
  /// One emoji's picture, as the picker's buttons show it.
  engine::ui::Sprite Picture(const EmojiText::EmojiInfo& info);

  /// The atlas's pixels (RGBA, bottom row first) and side, drawn from the drawings in `pictures` for `table`.
  struct Pixels {
    int side = 0;
    std::vector<uint8_t> rgba;
  };
  static Pixels Paint(std::string_view pictures, const std::string& shownName,
                      const std::map<std::string, EmojiText::EmojiInfo>& table);

 private:
  std::shared_ptr<engine::render::Texture> texture_;
};

}  // namespace borl::content
