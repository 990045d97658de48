/*
 * Fills the player's own card from roleData and lets the name be edited in place. EditPlayerName
 * unlocks the field; OnNameInPutOver saves the name and then announces it, and the card's own
 * ChangeName is among the listeners while it is enabled. A new head arrives the same way through
 * ChangeHead.
 */
#include "ui/profile/UIMenuMyPlayerCard.h"

#include <utf8.h>

#include "core/save/PlayerDataManager.h"
#include "engine/ui/Image.h"
#include "online/bus/ClientMsgListener.h"
#include "online/login/LoginHelper.h"
#include "platform/safety/SensitiveWords.h"
#include "ui/hub/UIManager.h"
#include "ui/profile/Heads.h"

namespace borl {

namespace {

constexpr uint32_t kFirstAstral = 0x10000;  // code points from here take two UTF-16 units

}  // namespace

// Measures UTF-8 text in UTF-16 units and cuts only between code points. With a limit of 2, "a"
// followed by an emoji returns "a", since the emoji needs two units and would make three.
std::string UIMenuMyPlayerCard::CutUnits(std::string_view text, size_t units) {
  size_t used = 0;
  auto it = text.begin();
  while (it != text.end()) {
    auto start = it;
    size_t width = 1;
    try {
      width = utf8::next(it, text.end()) >= kFirstAstral ? 2 : 1;
    } catch (const utf8::exception&) {
      // Stepping on from the saved start makes sure the loop moves forward after a decoding error.
      it = start + 1;  // a stray byte counts as one unit, as the decoder would replace it
    }
    if (used + width > units) return std::string(text.begin(), start);
    used += width;
  }
  return std::string(text);
}

void UIMenuMyPlayerCard::OnEnable() {
  Subscribe(true);
}

void UIMenuMyPlayerCard::OnDisable() {
  Subscribe(false);
}

void UIMenuMyPlayerCard::Subscribe(bool on) {
  // Keeps repeated calls from registering the listeners twice. Both branches use callbacks built
  // from the same object and methods, so Off names what On registered.
  if (on == subscribed_) return;
  subscribed_ = on;
  EventCallBack<std::string> name(*this, &UIMenuMyPlayerCard::ChangeName);
  EventCallBack<int> head(*this, &UIMenuMyPlayerCard::ChangeHead);
  if (on) {
    ClientMsgListener::On(ClientListenerType::ChangeName, name);
    ClientMsgListener::On(ClientListenerType::ChangeHead, head);
  } else {
    ClientMsgListener::Off(ClientListenerType::ChangeName, name);
    ClientMsgListener::Off(ClientListenerType::ChangeHead, head);
  }
}

void UIMenuMyPlayerCard::Init() {
  UIMenuCard::Init();
  auto* data = PlayerDataManager::ins.TryGet();
  if (data == nullptr) return;
  const auto& role = data->roleData;
  if (auto* field = myPlayerName.TryGet()) {
    field->SetTextWithoutNotify(role.Name);
    field->readOnly = true;
  }
  if (auto* id = myPlayerID.TryGet()) id->text = "用户ID：" + std::to_string(role.AccountID);
  ShowHead(role.headIndex);
  if (auto* text = myPlayerGetPraiseCount.TryGet()) text->text = std::to_string(role.likesCount);
  if (auto* text = myPlayerFansCount.TryGet()) text->text = std::to_string(data->getFriendFans());
  if (auto* text = myPlayerFollowCount.TryGet()) text->text = std::to_string(data->getFriendIdols());
}

void UIMenuMyPlayerCard::ShowHead(int index) {
  auto* button = myPlayerIcon.TryGet();
  const engine::ui::Sprite* head = Heads::Of(index);
  // With no head to show, the button keeps its present picture.
  if (button == nullptr || head == nullptr) return;
  if (auto* image = button->GetObject().Get<engine::ui::Image>()) image->sprite = *head;
}

void UIMenuMyPlayerCard::SavePlayerName() {
  auto* field = myPlayerName.TryGet();
  auto* data = PlayerDataManager::ins.TryGet();
  if (field == nullptr || data == nullptr) return;
  // Checked before cutting, because the check may change the length; the result then fits
  // kNameUnits. The field, roleData and the message all get this same text.
  std::string name = CutUnits(SensitiveCfg::SensitiveCheck(field->Value()), kNameUnits);
  field->SetTextWithoutNotify(name);
  data->roleData.Name = name;
  LoginHelper::ins().sendPlayerName(name);
}

void UIMenuMyPlayerCard::OnNameInPutOver() {
  SavePlayerName();
  auto* data = PlayerDataManager::ins.TryGet();
  // Sends the name from roleData rather than the field, so listeners get the checked and cut form.
  if (data != nullptr) ClientMsgListener::Send<std::string>(ClientListenerType::ChangeName, data->roleData.Name);
}

void UIMenuMyPlayerCard::EditPlayerName() {
  auto* field = myPlayerName.TryGet();
  if (field == nullptr) return;
  // Init and UIResponse_Quit lock the field again.
  field->readOnly = false;
  field->ActivateInputField();
}

void UIMenuMyPlayerCard::OnClickToShowPlayerIconSetting() {
  auto hub = UIManager::Instance();
  if (!hub) return;
  if (UIMenuBase* picker = hub->GetMenu(MenuType::PlayerIconSetting)) hub->AddOverlayMenu(picker);
}

void UIMenuMyPlayerCard::UIResponse_Quit() {
  if (auto* field = myPlayerName.TryGet()) field->readOnly = true;
  CloseCard();
}

// Leaves by the same way as the quit button, so the field is locked and the panel zooms out first.
bool UIMenuMyPlayerCard::OnBackKey() {
  UIResponse_Quit();
  return true;
}

void UIMenuMyPlayerCard::ChangeName(const std::string& name) {
  if (auto* field = myPlayerName.TryGet()) field->SetTextWithoutNotify(name);
}

void UIMenuMyPlayerCard::ChangeHead(const int& index) {
  ShowHead(index);
}

}  // namespace borl
