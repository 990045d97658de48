// What a play-through does with the local player in a running match, as a player would: keys, mouse motion,
// buttons and presses on what the interface shows. Only travel is taken as given: the player is moved to where
// the next thing to do lies, as a walk there would bring it.
#pragma once

#include <glm/vec3.hpp>

#include <optional>
#include <string_view>

#include "engine/math/Rotation.h"
#include "support/Playthrough.h"

namespace borl {
class InventoryCell;
class PlayerMovement;
}  // namespace borl

namespace borl::test {

class MatchHands {
 public:
  /// Game time of the start of a match, as far as playing and the fading cover go.
  static constexpr float kIntoTheMatch = 15;
  /// The mouse buttons that the desktop controls bind.
  static constexpr int kLeftButton = 0;
  static constexpr int kRightButton = 1;

  explicit MatchHands(Playthrough& play) : play_(play) {}

  /// Plays until the local player is playing and the cover has faded; false when it never was.
  bool EnterMatch();
  PlayerMovement& Body() const;

  /// Puts the body at `at` (its origin, 2 above the feet) and lets it settle.
  void Teleport(glm::vec3 at);
  /// Puts the body `standOff` from `target` on the side it is on now, standing on the ground.
  void StandBefore(glm::vec3 target, float standOff);
  /// Turns the view by mouse motion until the camera looks at `target`.
  void LookAt(glm::vec3 target);
  /// Presses and releases a mouse button, then plays `after` seconds.
  void ClickMouse(int button, float after);
  /// A swing of the held item: a left click and the time the swing takes to land and come back.
  void Swing();
  /// Presses and releases the mouse over what shows `text`, as a player does, and plays the frames that see it.
  void PressOn(std::string_view text);
  /// Drags with the left button from what shows `from` to what shows `to`.
  void Drag(std::string_view from, std::string_view to);
  /// Drags with the left button from one cell of a window to another.
  void Drag(const InventoryCell& from, const InventoryCell& to);
  /// Selects hotbar slot `slot` (1 to 7) by its digit key.
  void SelectSlot(int slot);

  /// How many of the item the bag holds, the hotbar's cells included.
  static int BagCount(std::string_view name);
  /// The first cell of the bag (hotbar cells last) that holds the item, or none.
  static InventoryCell* CellOf(std::string_view name);
  /// The bag's cell behind hotbar slot `slot` (1 to 7).
  static InventoryCell& HotbarCell(int slot);
  /// The hotbar slot (1 to 7) that holds the item, if any.
  static std::optional<int> SlotOf(std::string_view name);
  /// The height of the ground under (x, z).
  static std::optional<float> GroundHeight(float x, float z);

 private:
  void Drag(engine::Vec2 from, engine::Vec2 to);

  Playthrough& play_;
};

}  // namespace borl::test
