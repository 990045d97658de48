// The head picker: one icon for every head but head 0, icon i showing head i + 1 and named "Head" + i. A tap
// chooses an icon (a locked one hides the OK button and every ring); OK keeps the head in the profile, sends it
// and tells the other screens.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "ui/profile/UIMenuCard.h"
#include "ui/widgets/PlayerIcon.h"

namespace borl {

class UIMenuPlayerIconSetting : public UIMenuCard {
 public:
  /// Makes one icon under `parent`; its button is to call OnClickToSelect with the icon's object.
  using IconTemplate = std::function<PlayerIcon&(engine::Object& parent)>;
  static constexpr const char* kIconPrefix = "Head";

  // --- authored ---
  engine::Ref<engine::Object> okBtn;
  IconTemplate playerIcon;
  engine::Ref<engine::ui::RectTransform> content;

  // --- state ---
  std::vector<engine::Ref<PlayerIcon>> playerIcons;
  /// The icon chosen: head iconIndex + 1.
  int iconIndex = 0;

  void Init() override;
  /// A tap on the icon whose object is `selected`.
  void OnClickToSelect(const engine::Object& selected);
  /// OK: the chosen head becomes the player's.
  void OnClickToChoisePlayerIcon();
  void OnClickToClose() { CloseCard(); }
  bool OnBackKey() override;

 protected:
  void OnStart() override { BuildIcons(); }

 private:
  /// Makes the icons once.
  void BuildIcons();
  void ShowRing(int chosen);

  bool built_ = false;
};

}  // namespace borl
