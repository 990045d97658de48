// The save-slot screen: three slots, each labelled with its name and the description of the run it holds.
// Opened by the main menu it continues a stored run; opened by the pause panel of a match it saves the running
// match into a slot. Slot 1 is the autosave, which can be continued but not chosen for saving.
#pragma once

#include <array>
#include <string>

#include "engine/scene/Ref.h"
#include "ui/hub/UIMenuBase.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace borl {

class UIMenuSave : public UIMenuBase {
 public:
  static constexpr int kSlots = 3;
  /// The two uses of the screen, set by whoever opens it.
  static constexpr int kContinue = 0;
  static constexpr int kSave = 1;
  static constexpr const char* kEmpty = "暂无存档";
  static constexpr const char* kOverwrite = "当前存档已存在，是否覆盖？";
  /// The slot names by label index.
  static constexpr std::array<const char*, kSlots> kSlotNames = {"自动存档", "存档一", "存档二"};

  // --- authored ---
  /// The slot labels; label i shows slot i + 1.
  std::array<engine::Ref<engine::ui::Text>, kSlots> texts;

  // --- state ---
  /// The selected label index.
  int curSelect = 0;
  /// kContinue or kSave.
  int typeId = kContinue;

  void SetTypeId(int id) { typeId = id; }
  /// A slot button: selects it when the screen's use allows that slot.
  void OnClickButton(int index);
  /// Continues or saves the selected slot.
  void OnClickOK();
  /// The label text of a slot: its name and the stored description, or that it is empty.
  static std::string SlotLabel(int index);
  /// Whether slot `slot` (1 to 3) holds a run.
  static bool HoldsRun(int slot);

  void Setup() override;
  void Init() override;
  void UIResponse_Close() override;

 private:
  void RefreshLabels();
  void Select(int index);
  void SaveSelected();
  void ContinueSelected();
};

}  // namespace borl
