/*
 * Builds the row of head icons, tracks which one is chosen and applies it on OK. The icons sit in
 * playerIcons in index order, and a tap is traced back to its index through the number in the
 * object's name. That index drives the ring and, plus one, the head that is saved, sent and
 * announced.
 */
#include "ui/profile/UIMenuPlayerIconSetting.h"

#include <charconv>
#include <string>

#include "core/save/PlayerDataManager.h"
#include "online/bus/ClientMsgListener.h"
#include "online/login/LoginHelper.h"
#include "ui/profile/Heads.h"

namespace borl {

namespace {

constexpr int kNone = -1;

}  // namespace

void UIMenuPlayerIconSetting::Init() {
  BuildIcons();
  UIMenuCard::Init();
}

// Called from both Init and OnStart; whichever comes first with a template and a parent makes the
// icons. built_ is set only after those checks, so a call that came too early can be repeated.
void UIMenuPlayerIconSetting::BuildIcons() {
  if (built_ || !playerIcon) return;
  engine::Object* parent = content ? &content->GetObject() : nullptr;
  if (parent == nullptr) return;
  built_ = true;
  int heads = Heads::Count();
  // Head 0 gets no icon: with 5 heads, icons 0 to 3 show heads 1 to 4.
  for (int i = 0; i + 1 < heads; ++i) {
    PlayerIcon& icon = playerIcon(*parent);
    engine::Object& object = icon.GetObject();
    object.SetName(kIconPrefix + std::to_string(i));
    object.transform().SetLocalScale(engine::Vec3(1));
    object.transform().SetLocalPosition(engine::Vec3(0));
    if (auto* image = icon.playerIcon.TryGet(); image != nullptr && Heads::Of(i + 1) != nullptr) {
      image->sprite = *Heads::Of(i + 1);
    }
    object.SetActive(true);
    playerIcons.emplace_back(&icon);
  }
}

void UIMenuPlayerIconSetting::OnClickToSelect(const engine::Object& selected) {
  std::string_view name = selected.Name();
  std::string_view prefix = kIconPrefix;
  // "Head12" gives 12. A failed parse leaves index at kNone, which the range check below rejects.
  int index = kNone;
  if (name.size() > prefix.size()) {
    std::from_chars(name.data() + prefix.size(), name.data() + name.size(), index);
  }
  if (index < 0 || index >= static_cast<int>(playerIcons.size())) return;
  PlayerIcon* icon = playerIcons[static_cast<size_t>(index)].TryGet();
  // A locked icon does not change iconIndex; the earlier choice stays stored while OK is hidden.
  if (icon == nullptr || icon->isLocked) {
    if (auto* ok = okBtn.TryGet()) ok->SetActive(false);
    ShowRing(kNone);
    return;
  }
  iconIndex = index;
  if (auto* ok = okBtn.TryGet()) ok->SetActive(true);
  ShowRing(index);
}

void UIMenuPlayerIconSetting::ShowRing(int chosen) {
  for (size_t i = 0; i < playerIcons.size(); ++i) {
    PlayerIcon* icon = playerIcons[i].TryGet();
    if (icon == nullptr) continue;
    if (auto* ring = icon->selectCircle.TryGet()) ring->SetActive(static_cast<int>(i) == chosen);
  }
}

void UIMenuPlayerIconSetting::OnClickToChoisePlayerIcon() {
  int head = iconIndex + 1;
  // The profile changes before the event goes out, so a listener that reads roleData finds the new
  // head.
  if (auto* data = PlayerDataManager::ins.TryGet()) data->roleData.headIndex = head;
  LoginHelper::ins().sendPlayerHeadIndex(head);
  ClientMsgListener::Send<int>(ClientListenerType::ChangeHead, head);
  CloseCard();
}

bool UIMenuPlayerIconSetting::OnBackKey() {
  OnClickToClose();
  return true;
}

}  // namespace borl
