/*
 * Fills the widgets of one entry from an achievement record. HasIcon checks the pixel data before
 * IconTexture copies it, because the copy relies on the stated width and height matching the
 * buffer. Name and description are set whether or not there is an icon.
 */
#include "ui/achievements/AchievementPrefab.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/system/Log.h"
#include "engine/ui/Sprite.h"

namespace borl {

namespace {

constexpr size_t kRgba = 4;

/// The icon as a texture: the client gives its rows from the top, a texture holds them from the bottom.
std::shared_ptr<engine::render::Texture> IconTexture(const PlatformAchievement& a) {
  auto width = static_cast<size_t>(a.iconWidth);
  auto height = static_cast<size_t>(a.iconHeight);
  size_t row = width * kRgba;
  std::vector<uint8_t> flipped(row * height);
  for (size_t y = 0; y < height; ++y) {
    // In an icon 64 rows high, row 0 lands in row 63 and row 63 in row 0.
    std::copy_n(a.icon.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                flipped.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
  }
  auto texture = engine::render::Texture::FromPixels(a.iconWidth, a.iconHeight, flipped.data());
  texture->filter = engine::render::TextureFilter::Linear;  // no mipmaps
  return texture;
}

bool HasIcon(const PlatformAchievement& a) {
  // The signs are tested first, since a negative size would turn into a huge unsigned number. A 64
  // by 64 icon must hold exactly 16384 bytes.
  return a.iconWidth > 0 && a.iconHeight > 0 &&
         a.icon.size() == static_cast<size_t>(a.iconWidth) * static_cast<size_t>(a.iconHeight) * kRgba;
}

}  // namespace

void AchievementPrefab::SetAchievement(const PlatformAchievement& achievement) {
  if (HasIcon(achievement)) {
    if (auto* image = img.TryGet()) {
      image->sprite = engine::ui::Sprite::Whole(IconTexture(achievement));
      image->color = engine::ui::Color(1.0f);
    }
  } else {
    engine::log::Info("no img");
  }
  if (auto* text = title.TryGet()) text->text = achievement.name;
  if (auto* text = desc.TryGet()) text->text = achievement.description;
}

}  // namespace borl
