// The screens that the gallery draws at every window size the game supports, and that the layout tests check
// there. A screen joins by adding its row to the table in GalleryScreens.cpp: a name for its pictures and a
// function that fills the root of an empty canvas with the screen as a player would see it, open.
#pragma once

#include <span>

#include <glm/glm.hpp>

namespace engine {
class Object;
}

namespace borl::content {

struct GalleryScreen {
  const char* name;  ///< lower case and dashes: it names the picture files
  void (*build)(engine::Object& canvasRoot);
};

/// Window sizes in pixels: the smallest phone-shaped screen, the default window, full HD.
inline constexpr glm::ivec2 kScreenSizes[] = {{1136, 640}, {1280, 720}, {1920, 1080}};

std::span<const GalleryScreen> GalleryScreens();

}  // namespace borl::content
