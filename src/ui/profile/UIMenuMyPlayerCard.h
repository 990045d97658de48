// The local player's own card: the name (editable after the edit button), the account id, the head (a button
// that opens the head picker) and the counts of likes received, followers and followed players. A changed
// name is masked, cut, kept in the profile at once and sent to the server when logged in.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "ui/profile/UIMenuCard.h"

namespace borl {

class UIMenuMyPlayerCard : public UIMenuCard {
 public:
  /// The longest name the card keeps, in UTF-16 units.
  static constexpr size_t kNameUnits = 10;

  // --- authored ---
  engine::Ref<engine::ui::Button> myPlayerIcon;
  engine::Ref<engine::ui::TextField> myPlayerName;
  engine::Ref<engine::ui::Button> editPlayerNameBtn;
  engine::Ref<engine::ui::Text> myPlayerFollowCount;
  engine::Ref<engine::ui::Text> myPlayerFansCount;
  engine::Ref<engine::ui::Text> myPlayerGetPraiseCount;
  engine::Ref<engine::ui::Text> myPlayerID;

  void Init() override;
  /// Masks and cuts the field's name, shows it, keeps it in the profile and sends it.
  void SavePlayerName();
  /// The end of editing the name: saved, then announced to the other screens.
  void OnNameInPutOver();
  /// The edit button: the name becomes editable.
  void EditPlayerName();
  /// The head button: the head picker opens over the card.
  void OnClickToShowPlayerIconSetting();
  /// The close button: the name is read-only again and the card zooms away.
  void UIResponse_Quit();
  bool OnBackKey() override;

  // --- events from the other screens, while the card is enabled ---
  void ChangeName(const std::string& name);
  void ChangeHead(const int& index);

  /// The first `units` UTF-16 units of `text` (UTF-8), without the half of a pair that the cut would split.
  static std::string CutUnits(std::string_view text, size_t units);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Subscribe(bool on);
  void ShowHead(int index);

  bool subscribed_ = false;
};

}  // namespace borl
