// The interface hub: the one component through which every screen is found, opened and closed, and through
// which every part of the game shows a toast.
//
// Screens lie under `shakeRoot`, each registered by its MenuType when the hub starts (the first of a type
// wins). Full-screen screens go on a stack whose top is the visible one; everything else opens as an overlay,
// the last opened being the current screen. Opening never reorders the tree, so the authored order decides
// what draws on top. The hub also answers three server pushes (lost connection, kicked, maintenance) with
// toasts, gives the back key to the current screen, and counts the online state's timers down each frame.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/singletons/Singleton.h"
#include "engine/system/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "online/bus/EventCallBack.h"
#include "ui/hub/RootShake.h"
#include "ui/hub/UIMenuBase.h"
#include "ui/toast/ToastType.h"

namespace borl {

class UIMenuChat;

class UIManager : public Singleton<UIManager> {
 public:
  using MenuType = UIMenuBase::MenuType;
  using Action = std::function<void()>;

  // --- authored ---
  engine::Ref<engine::ui::RectTransform> shakeRoot;
  /// The head (avatar) pictures; a player's head index is an index into this list on every screen.
  std::vector<engine::ui::Sprite> heads;

  // --- the registry ---
  /// Every screen under shakeRoot when the hub was created, inactive ones included, in tree order.
  std::vector<engine::Ref<UIMenuBase>> editorMenus;
  std::map<MenuType, engine::Ref<UIMenuBase>> menus;
  std::vector<engine::Ref<UIMenuBase>> menuStack;     // the back is the top
  std::vector<engine::Ref<UIMenuBase>> menuOverlays;  // the back is the topmost

  /// The registered screen, or nullptr with the error "Menu <name> could not be found".
  UIMenuBase* GetMenu(MenuType menuID) const;
  /// The registered screen as a T; nullptr when missing, or with "Cannot cast menu type!" when it is no T.
  template <class T>
  T* GetMenu(MenuType menuId) const {
    UIMenuBase* menu = GetMenu(menuId);
    if (menu == nullptr) return nullptr;
    T* typed = dynamic_cast<T*>(menu);
    if (typed == nullptr) engine::log::Error("Cannot cast menu type!");
    return typed;
  }

  /// Opens a screen over the others; a screen that is already an overlay is left as it is.
  void AddOverlayMenu(UIMenuBase* menu);
  /// Closes an overlay; with `resume`, the current screen after it is resumed.
  void RemoveOverlayMenu(UIMenuBase* menuController, bool resume);
  void RemoveAllOverlayMenu(bool resume);
  void PushMenu(UIMenuBase* menu, bool disableCurrentMenu);
  void PopMenu(bool resumeLastMenu);
  void PopAllMenus();
  /// The last overlay, else the stack's top, else nullptr.
  UIMenuBase* GetCurrentMenu() const;
  bool IsOverlayMenu(const UIMenuBase* menu) const;
  bool IsMenu(const UIMenuBase* menu) const;
  int GetNumMenusInStack() const { return static_cast<int>(menuStack.size()); }

  // --- shortcuts to particular screens ---
  /// Shows a toast of a kind with a text; `autoTime` > 0 closes it after that many seconds, and the actions
  /// (each may be empty) answer its OK and cancel buttons and follow its closing.
  void ShowToast(ToastType typeId, std::string tips, float autoTime = -1, Action okCall = {}, Action cancelCall = {},
                 Action closeCall = {});
  /// The head picture, and the name when it is not empty, of the toast on screen.
  void SetToastExtra(int headIndex, const std::string& Name);
  void SetLoadingUI(bool show);
  void ShowChat(int chatTypeId);
  void SetChatMsgPosition(int offsetType, float posX, float posY, int typeId);
  void CloseChat();

  // --- effects on the screen root ---
  void CameraShake(float magnitude, float frequency, float duration);
  void ZoomFrom(float scale, float duration);
  void ZoomTo(float scale, float duration);
  const RootShake& Shake() const { return shake_; }

  // --- server pushes ---
  void NetDisconnect(const BusArg& message);
  void KickGamer(const BusArg& message);
  void ForceUpdate(const BusArg& message);
  /// Both buttons of the lost-connection toast: leaves a running online match and asks for a new login.
  void ReConnectGame();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  void RegisterMenus();
  /// The registered chat screen, or nullptr.
  UIMenuChat* Chat() const;
  void Subscribe(bool on);
  void GiveBackKey();

  RootShake shake_;
  bool subscribed_ = false;
};

}  // namespace borl
