#include "content/scenes/menu/MainMenu.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "content/pets/PetTemplates.h"
#include "content/scenes/login/OnlineObjects.h"
#include "content/scenes/menu/LobbyPanel.h"
#include "content/scenes/menu/MainPanel.h"
#include "content/scenes/menu/MenuBackdrop.h"
#include "content/screens/Icons.h"
#include "content/screens/LoadingScreen.h"
#include "content/screens/ToastScreen.h"
#include "content/screens/achievements/AchievementScreen.h"
#include "content/screens/chat/OnlineChatScreen.h"
#include "content/screens/friend/FriendScreen.h"
#include "content/screens/help/HelpScreens.h"
#include "content/screens/pets/PetScreens.h"
#include "content/screens/profile/ProfileScreens.h"
#include "content/screens/rank/RankScreen.h"
#include "content/screens/room/RoomScreen.h"
#include "content/screens/save/SaveScreens.h"
#include "content/screens/settings/SettingsScreen.h"
#include "content/screens/signin/SignInScreen.h"
#include "core/match/NetworkController.h"
#include "core/save/PlayerDataManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/render/PostProcess.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Kit.h"
#include "net/client/LocalClient.h"
#include "net/client/NetStatus.h"
#include "net/client/ThreadManagerClient.h"
#include "net/lan/NetworkManager.h"
#include "net/lan/ThreadManagerServer.h"
#include "net/lobby/SteamLobby.h"
#include "net/lobby/SteamManager.h"
#include "net/relay/SteamPacketManager.h"
#include "presentation/audio/MusicController.h"
#include "presentation/audio/UiSfx.h"
#include "presentation/effects/PPController.h"
#include "ui/hub/UIManager.h"
#include "ui/lobby/LobbySettings.h"
#include "ui/lobby/LobbyVisuals.h"
#include "ui/menu/MenuCamera.h"
#include "ui/menu/MenuUI.h"
#include "ui/pets/PetShow.h"

namespace borl::content {
namespace {

using engine::Object;
using MenuType = UIMenuBase::MenuType;

constexpr int kLoadingCoverSortOrder = 100;  // over the menu's canvas
// The interface's sounds by their recipes' names.
struct UiSound {
  engine::ClipPtr UiSfx::*clip;
  const char* name;
};
constexpr UiSound kUiSounds[] = {
    {&UiSfx::openInventory, "inventory_open"},
    {&UiSfx::closeInventory, "inventory_close"},
    {&UiSfx::pickupItem, "pickup"},
    {&UiSfx::armor, "armor"},
    {&UiSfx::hover, "ui_click"},
    {&UiSfx::tutorialTask, "task_complete"},
};

// The songs of each kind; a day song plays in the menu too.
const std::vector<std::string> kDaySongs = {"day", "shore"};
const std::vector<std::string> kNightSongs = {"night"};
const std::vector<std::string> kBossSongs = {"boss"};
constexpr const char* kFinalTheme = "final";

struct ScreenEntry {
  MenuType type;
  std::function<void(Object&)> build;
};

// The screens of the menu in drawing order: a later one lies over an earlier one, and opening a screen never
// changes that, so the loading curtain and then the toasts lie over everything.
const std::vector<ScreenEntry>& Screens() {
  static const std::vector<ScreenEntry> screens = {
      // The one screen of the stack lies under every overlay.
      {MenuType::Room, [](Object& root) { BuildRoomScreen(root); }},
      // The chat lies over the room, under every pop-up.
      {MenuType::Chat, [](Object& root) { BuildOnlineChatScreen(root); }},
      {MenuType::Save, [](Object& root) { BuildSaveScreen(root); }},
      {MenuType::Friend, [](Object& root) { BuildFriendScreen(root); }},
      {MenuType::Rank, [](Object& root) { BuildRankScreen(root); }},
      {MenuType::Feedback, [](Object& root) { BuildFeedbackScreen(root); }},
      {MenuType::Question, [](Object& root) { BuildQuestionScreen(root); }},
      // The cards open over the friend screen, and the head picker over the own card.
      {MenuType::PlayerInfo, [](Object& root) { BuildPlayerInfoScreen(root); }},
      {MenuType::MyPlayerCard, [](Object& root) { BuildMyPlayerCardScreen(root); }},
      {MenuType::OtherPlayerCard, [](Object& root) { BuildOtherPlayerCardScreen(root); }},
      {MenuType::PlayerIconSetting, [](Object& root) { BuildPlayerIconSettingScreen(root); }},
      {MenuType::BornAd, [](Object& root) { BuildBornAdScreen(root); }},
      {MenuType::LockTips, [](Object& root) { BuildLockTipsScreen(root); }},
      {MenuType::DailyAttendance, [](Object& root) { BuildSignInScreen(root); }},
      {MenuType::Pet,
       [](Object& root) {
         auto* models = engine::Runtime::Current().FindFirst<PetShow>(true);
         BuildPetScreen(root, models != nullptr ? models->Pet : std::vector<engine::Ref<Object>>{});
       }},
      {MenuType::Setting, [](Object& root) { BuildSettingsScreen(root); }},
      {MenuType::Achievement, [](Object& root) { BuildAchievementScreen(root); }},
      {MenuType::Loading, [](Object& root) { BuildLoadingScreen(root); }},
      {MenuType::Toast, [](Object& root) { BuildToastScreen(root); }},
  };
  return screens;
}

// The match's networking lives from the first menu to the end of the run; a menu shown again after a match
// finds it already there.
void BuildPersistentObjects(engine::Object& startButton) {
  auto& runtime = engine::Runtime::Current();
  if (!LocalClient::instance) {
    Object& client = Object::Create("LocalClient");
    client.Add<LocalClient>();
    client.DontDestroyOnLoad();
  }
  if (runtime.FindFirst<SteamPacketManager>(true) == nullptr)
    Object::Create("SteamPacketManager").Add<SteamPacketManager>();
  SteamLobby* lobby =
      SteamLobby::Instance ? SteamLobby::Instance.TryGet() : &Object::Create("SteamLobby").Add<SteamLobby>();
  lobby->startButton = &startButton;
  if (!NetworkController::Instance) Object::Create("NetworkController").Add<NetworkController>();
  if (!SteamManager::Instance) Object::Create("SteamManager").Add<SteamManager>();
  if (!PlayerDataManager::ins) Object::Create("PlayerDataManager").Add<PlayerDataManager>();
  if (!NetStatus::Instance) Object::Create("NetStatus").Add<NetStatus>();
  if (!PPController::Instance) {
    Object& effects = Object::Create("PPController");
    effects.Add<engine::PostProcessVolume>();
    effects.Add<PPController>();
    effects.DontDestroyOnLoad();
  }
  if (!UiSfx::Instance) {
    Object& sounds = Object::Create("UiSfx");
    sounds.Add<engine::AudioSource>();
    auto& sfx = sounds.Add<UiSfx>();
    auto& library = engine::SoundLibrary::Get();
    for (const UiSound& sound : kUiSounds) {
      if (library.HasSound(sound.name)) sfx.*sound.clip = library.Sound(sound.name);
    }
    sounds.DontDestroyOnLoad();
  }
  if (!MusicController::Instance) {
    Object& music = Object::Create("MusicController");
    music.Add<engine::AudioSource>();
    auto& songs = music.Add<MusicController>();
    songs.day = kDaySongs;
    songs.night = kNightSongs;
    songs.boss = kBossSongs;
    songs.bobTheme = kFinalTheme;
    music.DontDestroyOnLoad();
  }
  BuildOnlineObjects();
  // The LAN transport's queues and its manager wait here for a LAN host or client; making them starts neither.
  if (!NetworkManager::instance) {
    Object& network = Object::Create("NetworkManager");
    network.Add<NetworkManager>();
    network.DontDestroyOnLoad();
  }
  ThreadManagerClient::Ensure();
  ThreadManagerServer::Ensure();
}

bool InScene(MenuType type) {
  const auto& screens = Screens();
  return std::any_of(screens.begin(), screens.end(), [type](const ScreenEntry& s) { return s.type == type; });
}

}  // namespace

void BuildMainMenu() {
  Object& ui = Object::Create("UI");
  ui.Add<engine::ui::Canvas>();
  UIManager& hub = ui.Add<UIManager>();
  Object& shakeRoot = engine::ui::kit::Element(ui, "Shake Root");
  engine::ui::RectTransform::Of(shakeRoot).Fill();
  hub.shakeRoot = &engine::ui::RectTransform::Of(shakeRoot);
  hub.heads = IconSet::Get().Heads();

  MenuCamera& camera = BuildMenuBackdrop();
  BuildMenuPets();

  Object& controllers = Object::Create("Menu Controllers");
  MenuUI& menu = controllers.Add<MenuUI>();
  menu.menuCam = &camera;
  LobbySettings& settings = controllers.Add<LobbySettings>();
  LobbyVisuals& visuals = controllers.Add<LobbyVisuals>();

  BuildMainPanel(shakeRoot, menu, visuals, InScene);
  BuildLobbyPanel(shakeRoot, menu, settings, visuals);
  BuildPetFoodNote(shakeRoot);
  for (const ScreenEntry& screen : Screens()) screen.build(shakeRoot);
  BuildPersistentObjects(*settings.startButton);
  // The lobby's cover, which fades in over everything while a match begins to load.
  MakeLoadingCover(kLoadingCoverSortOrder, false);
}

}  // namespace borl::content
