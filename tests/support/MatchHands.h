// What a play-through does with the local player in a running match, as a player would: keys, mouse motion,
// buttons and presses on what the interface shows. Only travel is taken as given: the player is moved to where
// the next thing to do lies, as a walk there would bring it.
#pragma once

#include <glm/vec3.hpp>

#include <optional>
#include <string_view>

#include "engine/math/Rotation.h"
#include "support/Playthrough.h"

namespace engine {
class Object;
}  // namespace engine

namespace borl {
class InventoryCell;
class PlayerMovement;
}  // namespace borl

namespace borl::test {

class MatchHands {
 public:
  /// Game time of the start of a match, as far as playing and the fading cover go.
  static constexpr float kIntoTheMatch = 15;
  /// Game time from the first scene to the main menu.
  static constexpr float kToTheMenu = 20;
  /// The revive offer's video button; a video's title, and its button that says it was watched.
  static constexpr const char* kRevive = "看视频复活";
  static constexpr const char* kVideoAd = "视频广告";
  static constexpr const char* kVideoWatched = "看完";
  /// The mouse buttons that the desktop controls bind.
  static constexpr int kLeftButton = 0;
  static constexpr int kRightButton = 1;
  /// How far above the feet the body's origin stands when it is put somewhere.
  static constexpr float kOriginAboveFeet = 2.2f;
  /// A swing of a held weapon: its impact frame and the way back.
  static constexpr float kSwingTime = 0.9f;

  explicit MatchHands(Playthrough& play) : play_(play) {}

  /// Plays until the local player is playing and the cover has faded; false when it never was.
  bool EnterMatch();
  /// From the game's first scene, the road a player takes into a new local match: the main menu, the survival
  /// mode, the start button, and the match until the cover has faded; false when some step never came.
  bool StartSurvivalFromTheMenu();

  /// The revive offer that a death brings, as the player sees it: plays until it shows and takes presses, for
  /// at most `seconds`; false when it never did.
  bool WaitForTheReviveOffer(float seconds);
  /// On the revive offer, by presses: the button that plays a video, the video watched to its end, and the
  /// player standing up again; false when some step never came.
  bool ReviveByVideo();
  /// On the revive offer: a press on the give-up button.
  void GiveUp();
  /// Removes the island's hostile mobs, empties their zones and stops the nights' waves, for play that is about
  /// something else than fighting. With `keepBossNights` the host's loop goes on and still brings its boss
  /// nights, but no waves.
  void SendHostileMobsAway(bool keepBossNights = false);
  /// The local player's body.
  static PlayerMovement& Body();

  /// Puts the body at `at` (its origin, 2 above the feet) and lets it settle.
  void Teleport(glm::vec3 at);
  /// Puts the body `standOff` from `target` on the side it is on now, standing on the ground.
  void StandBefore(glm::vec3 target, float standOff);
  /// Puts the body `standOff` from `target` on the side that `side` (on the ground) points to.
  void StandBefore(glm::vec3 target, float standOff, glm::vec3 side);
  /// Turns the view by mouse motion, a little each frame as a hand does, until the camera looks at `target`.
  void LookAt(glm::vec3 target);
  /// Presses and releases a mouse button, then plays `after` seconds.
  void ClickMouse(int button, float after);
  /// Holds a mouse button down for `seconds`, then lets it go: what eating takes.
  void HoldMouse(int button, float seconds);
  /// A swing of the held item: a left click and the time the swing takes to land and come back.
  void Swing();
  /// Presses and releases the mouse over what shows `text`, as a player does, and plays the frames that see it.
  void PressOn(std::string_view text);
  /// Turns the mouse wheel over what is named `list` until `text` comes into view; false when it never does.
  bool ScrollTo(std::string_view list, std::string_view text);
  /// Drags with the left button from what shows `from` to what shows `to`.
  void Drag(std::string_view from, std::string_view to);
  /// Drags with the left button from one cell of a window to another.
  void Drag(const InventoryCell& from, const InventoryCell& to);
  /// Presses R until the held build's ghost has its long side along `direction`.
  void TurnGhostAlong(glm::vec3 direction);
  /// Selects hotbar slot `slot` (1 to 7) by its digit key.
  void SelectSlot(int slot);
  /// Presses the interact key on what the view meets.
  void Interact();
  /// Opens or closes the bag by its key.
  void ToggleBag();
  /// Opens the bag, drags the first stack of the item onto hotbar slot `slot`, closes the bag and selects
  /// the slot: the item is in hand.
  void Hold(std::string_view name, int slot);

  /// How many of the item the bag holds, the hotbar's cells included.
  static int BagCount(std::string_view name);
  /// The first cell of the bag (hotbar cells last) that holds the item, or none.
  static InventoryCell* CellOf(std::string_view name);
  /// The bag's cell behind hotbar slot `slot` (1 to 7).
  static InventoryCell& HotbarCell(int slot);
  /// The hotbar slot (1 to 7) that holds the item, if any.
  static std::optional<int> SlotOf(std::string_view name);
  /// An empty cell of the bag proper (not the hotbar's), or none.
  static InventoryCell* EmptyBagCell();
  /// A floating hit number showing `digits`, whatever the colour of its hit.
  static bool ShowsNumber(std::string_view digits);
  /// The newest build of the item in the world, or none.
  static engine::Object* NewestBuild(std::string_view item);
  /// The world axis on the ground nearest to `d`.
  static glm::vec3 NearestAxis(glm::vec3 d);
  /// The height of the ground under (x, z).
  static std::optional<float> GroundHeight(float x, float z);
  /// Presses at `from`, moves to `to` and lets go there.
  void Drag(engine::Vec2 from, engine::Vec2 to);

 private:
  Playthrough& play_;
};

}  // namespace borl::test
