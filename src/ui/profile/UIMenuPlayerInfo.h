// The profile panel of the lobby: the name field with a random-name button, the head and the account id. It
// gives a new account its first name: opened for an account without one, it draws a nickname and sends it at
// once. In mode 1 the name is read-only.
#pragma once

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "ui/hub/UIMenuBase.h"

namespace borl {

class UIMenuPlayerInfo : public UIMenuBase {
 public:
  /// The widest name the panel keeps: a narrow character counts 1, a wide one 2.
  static constexpr int kNameWidth = 12;
  static constexpr int kEditable = 0;
  static constexpr int kReadOnly = 1;
  /// The key-value store's name for a new account, when one was set.
  static constexpr const char* kNewPlayerNameKey = "NewPlayerName";

  // --- authored ---
  engine::Ref<engine::ui::Image> playerIcon;
  engine::Ref<engine::ui::TextField> nameInput;
  engine::Ref<engine::ui::Text> text_ID;
  engine::Ref<engine::ui::Button> btnName;

  // --- state ---
  int typeId = kEditable;

  void Setup() override;
  void Init() override;
  void SetTypeId(int type);
  /// Masks and cuts the field's name, shows it, keeps it in the profile and sends it.
  void SavePlayerName();
  /// A nickname drawn from the table, then saved.
  void OnClickRandName();
  void OnNameInPutOver(const std::string& name);
  void OnClickButton(int) {}
  void OnClickOK() {}

 private:
  bool listening_ = false;
};

}  // namespace borl
