/*
 * Fills the profile panel from the player's role data and passes each name change through
 * SavePlayerName. Typed, random and first names are all put into the field first; SavePlayerName
 * then reads the field, so the field is the one source of the name. Setup connects the end of
 * editing to that path, and SetTypeId switches editing on or off.
 */
#include "ui/profile/UIMenuPlayerInfo.h"

#include "core/save/PlayerDataManager.h"
#include "core/utils/Tools.h"
#include "engine/scene/Runtime.h"
#include "engine/system/KeyValueStore.h"
#include "online/login/LoginHelper.h"
#include "online/names/RandomNames.h"
#include "platform/safety/SensitiveWords.h"
#include "ui/profile/Heads.h"

namespace borl {

void UIMenuPlayerInfo::Setup() {
  // The panel keeps no wrapper: it does not zoom.
  auto* field = nameInput.TryGet();
  // listening_ keeps a repeated Setup from adding a second listener, which would save and send
  // each edit twice.
  if (field == nullptr || listening_) return;
  listening_ = true;
  field->GetObject().SetActive(true);
  // The listener checks a reference to the panel instead of holding a bare pointer, so it does
  // nothing once the panel is gone.
  engine::Ref<UIMenuPlayerInfo> self = this;
  field->onEndEdit.AddListener([self](const std::string& name) {
    if (auto* panel = self.TryGet()) panel->OnNameInPutOver(name);
  });
}

void UIMenuPlayerInfo::Init() {
  auto* data = PlayerDataManager::ins.TryGet();
  auto* field = nameInput.TryGet();
  if (data == nullptr || field == nullptr) return;
  const auto& role = data->roleData;
  if (role.Name.empty()) {
    // A stored name is preferred to a random one, and either is masked and cut like a typed name.
    std::string stored = engine::Runtime::Current().Service<engine::KeyValueStore>().GetString(kNewPlayerNameKey);
    field->SetTextWithoutNotify(!stored.empty() ? stored : RandomNames::GetRandomName());
    SavePlayerName();
  } else {
    field->SetTextWithoutNotify(role.Name);
  }
  if (auto* icon = playerIcon.TryGet(); icon != nullptr && Heads::Of(role.headIndex) != nullptr) {
    icon->sprite = *Heads::Of(role.headIndex);
  }
  if (auto* id = text_ID.TryGet()) id->text = std::to_string(role.AccountID);
}

void UIMenuPlayerInfo::SetTypeId(int type) {
  typeId = type;
  bool editable = type != kReadOnly;
  if (auto* button = btnName.TryGet()) button->GetObject().SetActive(editable);
  if (auto* field = nameInput.TryGet()) field->readOnly = !editable;
}

void UIMenuPlayerInfo::SavePlayerName() {
  auto* field = nameInput.TryGet();
  auto* data = PlayerDataManager::ins.TryGet();
  if (field == nullptr || data == nullptr) return;
  // Masked before the cut, so the check sees the whole text, including a word that the cut would
  // split. Six wide characters already fill the width of 12.
  std::string name = Tools::SubString(SensitiveCfg::SensitiveCheck(field->Value()), kNameWidth);
  field->SetTextWithoutNotify(name);
  data->roleData.Name = name;
  LoginHelper::ins().sendPlayerName(name);
}

void UIMenuPlayerInfo::OnClickRandName() {
  auto* field = nameInput.TryGet();
  if (field == nullptr) return;
  field->SetTextWithoutNotify(RandomNames::GetRandomName());
  SavePlayerName();
}

// The argument is not needed, as SavePlayerName reads the field itself.
void UIMenuPlayerInfo::OnNameInPutOver(const std::string&) {
  SavePlayerName();
}

}  // namespace borl
