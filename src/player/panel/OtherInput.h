// Which in-match panel is open (the bag with one of its crafting or storage views, the pause panel, the rest
// panel), pausing and resuming the match, the keys that open and close panels, and whether the player's
// movement and look must be held while a panel is up.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

class Chest;

class OtherInput : public engine::Component {
 public:
  enum class CraftingState : int32_t {
    Inventory = 0,
    Workbench = 1,
    Anvil = 2,
    Cauldron = 3,
    Fletch = 4,
    Furnace = 5,
    Chest = 6,
  };

  static inline engine::Ref<OtherInput> Instance;
  /// True while the bag is open: the look does nothing.
  static inline bool lockCamera = false;

  CraftingState craftingState = CraftingState::Inventory;
  bool paused = false;
  /// The bag is open (with craftingState as its view).
  bool inventoryOpen = false;
  std::map<int32_t, bool> chestsOpened;
  /// The chest or station this player has open, whose window shows beside the bag.
  engine::Ref<Chest> currentChest;
  std::map<CraftingState, std::string> CraftingName;

  // --- authored ---
  engine::Ref<engine::Object> pauseUi;
  /// The bag's panel; while none is authored the bag does not open.
  engine::Ref<engine::Object> inventoryUi;
  engine::Ref<engine::Object> restUI;
  engine::Ref<engine::Object> pauseUiSaveBtn;
  engine::Ref<engine::Object> hotbar;
  engine::Ref<engine::Object> crosshair;

  OtherInput();

  /// Stops time in a match without other players; shows the pause panel when asked.
  void Pause(bool showPauseUI);
  void Unpause();
  void Rest();
  void Unrest();
  /// Opens the bag with a view, or closes it.
  void ToggleInventory(CraftingState state);
  void CloseButton();
  /// The item id of the station whose window the view shows; -1 for the bag and chests.
  int32_t GetStationId() const;
  /// Opening a station's window counts as having it: its recipes become discoverable.
  void CheckStationUnlock();
  void SetInteract();
  /// Another panel holds the input.
  bool OtherUiActive() const;
  /// The respawn totem's panel is open.
  bool TotemShown() const;
  /// The player is typing into the match's chat.
  static bool ChatTyping();
  /// Whether the island map is open.
  static bool MapShown();
  bool IsAnyMenuOpen() const { return inventoryOpen; }
  bool PauseShown() const;
  void OnClickSaveGame();
  void OnClickSettings();
  /// The pause panel's leave button: back to the menu.
  void OnClickLeaveGame();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  static bool TimeStops();
  /// A screen of the hub other than a notice is open over the pause panel.
  static bool ScreenOverPause();
  /// The trade window holds the input while it is shown.
  static bool TraderShown();
};

}  // namespace borl
