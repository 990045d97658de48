/*
 * Keeps open screens in a stack and a list of overlays, and calls their Init, Suspend, Resume and
 * Cleanup as they enter, get covered, come back or leave. OnCreate collects the screens and
 * OnStart registers them and joins the message bus, so GetMenu finds nothing before OnStart.
 * Shortcuts such as SetLoadingUI look a screen up and hand it to the overlay functions, which
 * ignore nullptr. The push handlers work through the shared flags of ServerGameConfig, which
 * OnUpdate also drives each frame.
 */
#include "ui/hub/UIManager.h"

#include <algorithm>

#include "core/match/GameManager.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "engine/ui/Tween.h"
#include "online/bus/MsgListener.h"
#include "online/login/LoginHelper.h"
#include "online/room/ServerGameConfig.h"
#include "ui/chat/UIMenuChat.h"
#include "ui/toast/UIMenuToast.h"

namespace borl {
namespace {

constexpr const char* kDisconnectedRetry = "与服务器断开连接，请重试";
constexpr const char* kDisconnected = "与服务器断开连接";
constexpr const char* kMaintenance = "服务器正在维护中，请稍后再试";
// Not above zero, so the toast has no closing time and waits for a button.
constexpr float kUntilAnswered = -1;

// A null menu is refused first, since it would otherwise match any list entry whose screen is
// gone.
bool Holds(const std::vector<engine::Ref<UIMenuBase>>& list, const UIMenuBase* menu) {
  return menu != nullptr &&
         std::any_of(list.begin(), list.end(), [menu](const engine::Ref<UIMenuBase>& r) { return r.TryGet() == menu; });
}

void DropConnection() {
  auto& online = ServerGameConfig::ins();
  online.mConnect = false;
  online.mLogin = false;
  LoginHelper::ins().Dispose();
}

}  // namespace

void UIManager::OnCreate() {
  instance = this;
  editorMenus.clear();
  if (!shakeRoot) return;
  for (UIMenuBase* menu : shakeRoot->GetObject().GetAllInChildren<UIMenuBase>(true)) editorMenus.emplace_back(menu);
}

void UIManager::OnStart() {
  if (menus.empty()) RegisterMenus();
  Subscribe(true);
}

void UIManager::OnDestroy(engine::DestroyReason) {
  Subscribe(false);
}

void UIManager::RegisterMenus() {
  for (auto& menu : editorMenus) {
    // A screen whose MenuID is already taken is skipped whole, without Setup.
    if (!menu || menus.count(menu->MenuID) != 0) continue;
    menus[menu->MenuID] = menu;
    menu->Setup();
    menu->GetObject().SetActive(false);
  }
}

void UIManager::Subscribe(bool on) {
  // Makes repeated calls harmless: handlers are never added twice, and OnDestroy removes nothing
  // if OnStart never ran.
  if (on == subscribed_) return;
  subscribed_ = on;
  const std::pair<ListenerType, void (UIManager::*)(const BusArg&)> handlers[] = {
      {ListenerType::NetDisconnect, &UIManager::NetDisconnect},
      {ListenerType::G2C_Actor_KickGamer_Ntt, &UIManager::KickGamer},
      {ListenerType::G2C_ForceUpdate, &UIManager::ForceUpdate},
  };
  // One table serves both directions, so exactly the added pairs are removed; a new push needs
  // only a new row.
  for (auto [key, handler] : handlers) {
    if (on) {
      MsgListener::AddListener(key, EventCallBack<BusArg>(*this, handler));
    } else {
      MsgListener::RemoveListener(key, EventCallBack<BusArg>(*this, handler));
    }
  }
}

// --- the registry ---

UIMenuBase* UIManager::GetMenu(MenuType menuID) const {
  auto found = menus.find(menuID);
  // An entry whose screen no longer exists counts as missing too.
  if (found == menus.end() || !found->second) {
    auto name = engine::EnumName(menuID);
    engine::log::Error("Menu {} could not be found", name ? *name : std::to_string(static_cast<int>(menuID)));
    return nullptr;
  }
  return found->second.TryGet();
}

void UIManager::AddOverlayMenu(UIMenuBase* menu) {
  if (menu == nullptr || IsOverlayMenu(menu)) return;
  if (!menuOverlays.empty() && menuOverlays.back()) menuOverlays.back()->Suspend();
  menu->GetObject().SetActive(true);
  // Init runs before the screen joins the list, so GetCurrentMenu still returns the previous
  // screen during it.
  menu->Init();
  menuOverlays.emplace_back(menu);
}

void UIManager::RemoveOverlayMenu(UIMenuBase* menuController, bool resume) {
  if (!IsOverlayMenu(menuController)) return;
  menuController->Cleanup();
  menuController->GetObject().SetActive(false);
  std::erase_if(menuOverlays,
                [menuController](const engine::Ref<UIMenuBase>& r) { return r.TryGet() == menuController; });
  if (resume) {
    if (UIMenuBase* current = GetCurrentMenu()) current->Resume();
  }
}

void UIManager::RemoveAllOverlayMenu(bool resume) {
  while (!menuOverlays.empty()) {
    UIMenuBase* last = menuOverlays.back().TryGet();
    // Entries whose screen is gone are dropped here, because RemoveOverlayMenu ignores null and
    // the loop would never end.
    if (last == nullptr) {
      menuOverlays.pop_back();
      continue;
    }
    // With `resume`, each uncovered overlay is resumed and then closed in its turn; the stack's
    // top is resumed last.
    RemoveOverlayMenu(last, resume);
  }
}

// The covered screen is always suspended but hidden only with `disableCurrentMenu`. PopMenu
// activates it again in both cases.
void UIManager::PushMenu(UIMenuBase* menu, bool disableCurrentMenu) {
  if (menu == nullptr) return;
  if (!menuStack.empty() && menuStack.back()) {
    UIMenuBase& top = *menuStack.back();
    top.Suspend();
    if (disableCurrentMenu) top.GetObject().SetActive(false);
  }
  menu->GetObject().SetActive(true);
  menu->Init();
  menuStack.emplace_back(menu);
}

void UIManager::PopMenu(bool resumeLastMenu) {
  if (menuStack.empty()) {
    engine::log::Error("No menus in the stack to pop!");
    return;
  }
  // The reference is copied and popped before Cleanup, so a hub call made from Cleanup already
  // sees the stack without this screen.
  engine::Ref<UIMenuBase> top = menuStack.back();
  menuStack.pop_back();
  if (top) {
    top->Cleanup();
    top->GetObject().SetActive(false);
  }
  if (resumeLastMenu && !menuStack.empty() && menuStack.back()) {
    menuStack.back()->GetObject().SetActive(true);
    menuStack.back()->Resume();
  }
}

// Nothing is resumed on the way, since each screen below is about to close as well.
void UIManager::PopAllMenus() {
  while (!menuStack.empty()) PopMenu(false);
}

// Overlays win over the stack whatever the order of opening, and entries whose screen is gone are
// passed over.
UIMenuBase* UIManager::GetCurrentMenu() const {
  for (auto it = menuOverlays.rbegin(); it != menuOverlays.rend(); ++it) {
    if (*it) return it->TryGet();
  }
  for (auto it = menuStack.rbegin(); it != menuStack.rend(); ++it) {
    if (*it) return it->TryGet();
  }
  return nullptr;
}

bool UIManager::IsOverlayMenu(const UIMenuBase* menu) const {
  return Holds(menuOverlays, menu);
}

bool UIManager::IsMenu(const UIMenuBase* menu) const {
  return Holds(menuStack, menu);
}

// --- shortcuts ---

void UIManager::ShowToast(ToastType typeId, std::string tips, float autoTime, Action okCall, Action cancelCall,
                          Action closeCall) {
  auto* toast = GetMenu<UIMenuToast>(MenuType::Toast);
  if (toast == nullptr) return;
  // Opening comes first, so a new toast is active and has run Init before it gets its contents. A
  // toast already open is not opened again and just takes the new contents.
  AddOverlayMenu(toast);
  toast->ShowToast(typeId, std::move(tips), autoTime, std::move(okCall), std::move(cancelCall), std::move(closeCall));
}

void UIManager::SetToastExtra(int headIndex, const std::string& Name) {
  auto* toast = GetMenu<UIMenuToast>(MenuType::Toast);
  if (toast == nullptr) return;
  toast->SetHead(headIndex);
  // An empty name leaves the toast's present name untouched.
  if (!Name.empty()) toast->SetPlayerName(Name);
}

void UIManager::SetLoadingUI(bool show) {
  UIMenuBase* loading = GetMenu(MenuType::Loading);
  if (show) {
    AddOverlayMenu(loading);
  } else {
    RemoveOverlayMenu(loading, true);
  }
}

UIMenuChat* UIManager::Chat() const {
  // A scene without the chat screen (a local match) asks for it as well; that is no error.
  auto found = menus.find(MenuType::Chat);
  if (found == menus.end() || !found->second) return nullptr;
  return dynamic_cast<UIMenuChat*>(found->second.TryGet());
}

void UIManager::ShowChat(int chatTypeId) {
  UIMenuChat* chat = Chat();
  if (chat == nullptr) return;
  // Set before opening, so the type is in place when Init runs; it also reaches a chat that is
  // already open, which AddOverlayMenu leaves alone.
  chat->SetChatType(chatTypeId);
  AddOverlayMenu(chat);
}

void UIManager::SetChatMsgPosition(int offsetType, float posX, float posY, int typeId) {
  if (UIMenuChat* chat = Chat()) chat->SetChatMsgPosition(offsetType, posX, posY, typeId);
}

void UIManager::CloseChat() {
  // Looked up directly, as in Chat, so that a scene without a chat screen logs no error.
  auto found = menus.find(MenuType::Chat);
  if (found != menus.end()) RemoveOverlayMenu(found->second.TryGet(), true);
}

// --- effects ---

void UIManager::CameraShake(float magnitude, float frequency, float duration) {
  shake_.Start(magnitude, frequency, duration);
}

void UIManager::ZoomFrom(float scale, float duration) {
  if (!shakeRoot) return;
  engine::Object& root = shakeRoot->GetObject();
  // Earlier tweens are completed before the start scale is set, so they cannot write over it.
  engine::ui::Tween::Complete(root);
  root.transform().SetLocalScale(engine::Vec3(scale));
  engine::ui::Tween::Scale(root, engine::Vec3(1), duration).SetRealTime();
}

// Unlike ZoomFrom, this starts at the root's current scale and leaves the root at `scale`.
void UIManager::ZoomTo(float scale, float duration) {
  if (!shakeRoot) return;
  engine::Object& root = shakeRoot->GetObject();
  engine::ui::Tween::Complete(root);
  engine::ui::Tween::Scale(root, engine::Vec3(scale), duration).SetRealTime();
}

// --- the frame ---

void UIManager::OnUpdate() {
  ServerGameConfig::ins().Update();
  // The step that finishes the shake returns zero, and writing it puts the root back at its origin
  // before Running turns the updates off.
  if (shake_.Running() && shakeRoot) shakeRoot->anchoredPosition = shake_.Next(engine::Time::UnscaledDeltaTime());
  GiveBackKey();
}

// The current screen takes the back key first; a notice that lets it through passes it to the screen below.
void UIManager::GiveBackKey() {
  engine::Input& input = engine::Input::Get();
  if (!input.GetKeyDown(engine::KeyCode::Escape)) return;
  // A copy is walked because OnBackKey may close screens and change the lists. With overlays A, B
  // and stack S, T the order is B, A, T; S is not asked.
  std::vector<engine::Ref<UIMenuBase>> order(menuOverlays.rbegin(), menuOverlays.rend());
  if (!menuStack.empty()) order.push_back(menuStack.back());
  for (auto& menu : order) {
    if (menu && menu->OnBackKey()) {
      // Consumed only when a screen took the key; otherwise the press stays available to other
      // readers.
      input.ConsumeKeyDown(engine::KeyCode::Escape);
      return;
    }
  }
}

// --- server pushes ---

void UIManager::NetDisconnect(const BusArg&) {
  DropConnection();
  const auto& online = ServerGameConfig::ins();
  // The connection is dropped in every case, but the retry toast is left out of local play and
  // after a maintenance push, whose own toast offers only quitting.
  if (!online.mRemoteMode || online.mStopServer) return;
  ShowToast(
      ToastType::Tips3, kDisconnectedRetry, kUntilAnswered, [this] { ReConnectGame(); }, [this] { ReConnectGame(); });
}

void UIManager::ReConnectGame() {
  auto& online = ServerGameConfig::ins();
  // The match is left only in remote mode, so a local game goes on.
  if (GameManager::instance && online.mRemoteMode) GameManager::instance->LeaveGame(false);
  online.mAgainMatchGame = true;
  online.mReConnect = true;
}

// Both buttons only set mAgainMatchGame; unlike ReConnectGame they neither leave the match nor set
// mReConnect.
void UIManager::KickGamer(const BusArg&) {
  const auto& online = ServerGameConfig::ins();
  if (!online.mRemoteMode || online.mStopServer) return;
  auto again = [] { ServerGameConfig::ins().mAgainMatchGame = true; };
  ShowToast(ToastType::Tips3, kDisconnected, kUntilAnswered, again, again);
}

void UIManager::ForceUpdate(const BusArg&) {
  auto& online = ServerGameConfig::ins();
  // Set before the connection is dropped, so a NetDisconnect or kick arriving from here on shows
  // no toast over the maintenance notice.
  online.mStopServer = true;
  if (online.mLogin) DropConnection();
  auto quit = [] { engine::Runtime::Current().Quit(); };
  ShowToast(ToastType::Tips3, kMaintenance, kUntilAnswered, quit, quit);
}

}  // namespace borl
