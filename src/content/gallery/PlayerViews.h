// The gallery's pictures of the local player in a real match on the test island, with the HUD over the view:
// first person in the forest, third person on open ground, the touch controls, swimming out of breath, the
// pause panel, and another player's avatar walking up.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/math/Rotation.h"

namespace borl {
class Game;
class PlayerMovement;
}  // namespace borl

namespace borl::content {

void DrawPlayerViews(const std::filesystem::path& folder);

/// What the gallery's match pictures share: a test match in an offscreen window, and ways to place the player.
namespace gallery {
/// The test match, playing, in first or third person, keeping its saves under `data`.
std::unique_ptr<Game> StartMatch(const std::filesystem::path& data, bool thirdPerson);
void Play(Game& game, float seconds);
/// Saves the next frame shown as `file` in `folder`.
void Shoot(Game& game, const std::filesystem::path& folder, const std::string& file);
PlayerMovement& Body();
void Teleport(engine::Vec3 at);
/// Points the view: the look angles that the camera takes after the frame.
void Look(float yaw, float pitch);
}  // namespace gallery

}  // namespace borl::content
