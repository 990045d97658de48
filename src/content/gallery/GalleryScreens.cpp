#include "content/gallery/GalleryScreens.h"

#include <string>

#include <glm/glm.hpp>

#include "content/gallery/AchievementPages.h"
#include "content/gallery/RankHelpPages.h"
#include "content/gallery/RewardPages.h"
#include "content/gallery/WidgetPage.h"
#include "content/scenes/LanScene.h"
#include "content/screens/DayBanner.h"
#include "content/screens/Icons.h"
#include "content/screens/LoadingScreen.h"
#include "content/screens/ToastScreen.h"
#include "content/screens/chat/OnlineChatScreen.h"
#include "content/screens/friend/FriendScreen.h"
#include "content/screens/gameover/GameoverScreen.h"
#include "content/screens/gameover/ResultScreen.h"
#include "content/screens/hud/Hud.h"
#include "content/screens/inventory/InventoryWindow.h"
#include "content/screens/map/MapScreen.h"
#include "content/screens/powerups/PowerupScreens.h"
#include "content/screens/profile/ProfileScreens.h"
#include "content/screens/revive/ReviveScreen.h"
#include "content/screens/room/RoomScreen.h"
#include "content/screens/save/SaveScreens.h"
#include "content/screens/settings/SettingsScreen.h"
#include "content/screens/totem/TotemScreen.h"
#include "content/screens/unlocks/UnlockScreens.h"
#include "core/match/DayUi.h"
#include "core/match/GameManager.h"
#include "core/save/PlayerDataManager.h"
#include "core/settings/SaveManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Tween.h"
#include "items/chests/Chest.h"
#include "items/chests/ChestUI.h"
#include "items/inventory/Hotbar.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "items/powerups/PowerupData.h"
#include "items/powerups/PowerupInventory.h"
#include "items/powerups/PowerupUI.h"
#include "items/registry/ItemManager.h"
#include "items/registry/ItemTable.h"
#include "items/shrines/RespawnTotemUI.h"
#include "items/stations/ProcessingStations.h"
#include "items/unlocks/UiEvents.h"
#include "items/unlocks/UnlockNotices.h"
#include "net/server/Player.h"
#include "player/PreviewPlayer.h"
#include "player/panel/OtherInput.h"
#include "presentation/map/Map.h"
#include "ui/chat/UIChatListItem.h"
#include "ui/chat/UIMenuChat.h"
#include "ui/debug/DebugNet.h"
#include "ui/friend/UIMenuFindFriend.h"
#include "ui/friend/UIMenuFriend.h"
#include "ui/gameover/GameoverUI.h"
#include "ui/gameover/UIMenuGameOver.h"
#include "ui/hud/HudMessages.h"
#include "ui/hud/SpectateBar.h"
#include "ui/lan/UiManager.h"
#include "ui/menu/MenuUI.h"
#include "ui/profile/UIMenuMyPlayerCard.h"
#include "ui/profile/UIMenuOtherPlayerCard.h"
#include "ui/profile/UIMenuPlayerIconSetting.h"
#include "ui/profile/UIMenuPlayerInfo.h"
#include "ui/revive/UIMenuRevive.h"
#include "ui/room/UIMenuRoom.h"
#include "ui/save/UIMenuBornAd.h"
#include "ui/save/UIMenuLockTips.h"
#include "ui/save/UIMenuSave.h"
#include "ui/settings/TopNavigate.h"
#include "ui/settings/UIMenuSettings.h"
#include "ui/widgets/UISelectButton.h"

namespace borl::content {

namespace {

/// The loading curtain part-way through a match load of four players.
void LoadingPage(engine::Object& canvas) {
  LoadingCover cover = BuildLoadingCurtain(canvas);
  cover.text->text = "正在生成岛屿…";
  cover.loadingBar->transform().SetLocalScale(glm::vec3(0.62f, 1, 1));
  const char* players[][2] = {{"岛主", "就绪"}, {"阿木", "就绪"}, {"小石头", "加载中"}, {"Robin", "加载中"}};
  for (const auto& [name, status] : players) {
    engine::Object& row = cover.loadingParent->AddChild("Player");
    cover.loadingPlayerPrefab(row);
    row.FindChild("Name")->Get<engine::ui::Text>()->text = name;
    row.FindChild("Status")->Get<engine::ui::Text>()->text = status;
  }
}

/// The banner of a new day as it shows once it has settled, faded in.
void DayBannerPage(engine::Object& canvas) {
  DayUi& ui = BuildDayBanner(canvas);
  ui.dayText->text = DayUi::DayText(3);
  ui.banner->SetActive(true);
  // Held at its authored size while the picture is taken.
  ui.scaleSpeed = 0;
  ui.desiredScale = ui.defaultScale;
}

struct ToastSample {
  const char* text;
  const char* name;  // the other player's, for the kinds that show one; empty for the others
};

// A message of the length the game shows for each kind, in the order of ToastType.
const ToastSample kToastSamples[kToastTypeCount] = {
    {"阿木进入了房间", ""},
    {"制作材料不足！", ""},
    {"当前存档已存在，是否覆盖？", ""},
    {"观看一段视频，即可获得开局奖励：木材、石头和一把石斧", ""},
    {"岛主邀请你加入他的队伍", ""},
    {"给你点了一个赞", "小石头"},
    {"我成为了你的粉丝！", "龙骑士"},
    {"发现一份存档：继续上次的岛屿，还是重新开始？", ""},
};
constexpr int kSampleHead = 2;

/// The toast screen showing one kind, as it stands once it has zoomed in.
template <ToastType Kind>
void ToastPage(engine::Object& canvas) {
  UIMenuToast& toast = BuildToastScreen(canvas);
  toast.Setup();
  toast.GetObject().SetActive(true);
  const ToastSample& sample = kToastSamples[static_cast<int>(Kind)];
  toast.ShowToast(Kind, sample.text, -1);
  if (*sample.name != '\0') {
    UIToastItem& item = *toast.toastObjs[static_cast<size_t>(Kind)];
    if (item.imgHead) item.imgHead->sprite = IconSet::Get().Heads()[kSampleHead];
    item.SetPlayerName(sample.name);
  }
  engine::ui::Tween::Complete(toast.toastObjs[static_cast<size_t>(Kind)]->GetObject());
  if (toast.canvasGroup) engine::ui::Tween::Complete(*toast.canvasGroup);
}

/// The stacks of a window's sample station or chest: cell, item name, amount.
struct SampleCell {
  int32_t cell;
  const char* item;
  int32_t amount;
};

template <class Station>
void Fill(Station& station, std::initializer_list<SampleCell> cells) {
  station.EnsureCells();
  for (const SampleCell& c : cells) {
    station.cells[static_cast<size_t>(c.cell)] = InventoryItem::Of(ItemTable::Get().Named(c.item), c.amount);
  }
}

/// Opens the bag once the window has started (and closed itself), as a player mid-game has it: beside the
/// window of `view`, showing `chest` when the view is a chest's or a station's.
class OpenBagAt : public engine::Component {
 public:
  engine::Ref<InventoryUI> bag;
  OtherInput::CraftingState view = OtherInput::CraftingState::Workbench;
  engine::Ref<Chest> chest;

 protected:
  void OnUpdate() override {
    if (!bag || bag->IsOpen()) return;
    const ItemTable& items = ItemTable::Get();
    auto put = [&](InventoryCell& cell, const char* name, int amount) {
      cell.SetStack(NewStack(items.Named(name), amount));
    };
    put(*bag->cells[0], "Wood", 23);
    put(*bag->cells[1], "Rock", 7);
    put(*bag->cells[2], "Flint", 5);
    put(*bag->cells[8], "Steel Bar", 3);
    put(*bag->hotkeyCells[0], "Steel Sword", 1);
    put(*bag->hotkeyCells[1], "Bread", 4);
    put(*bag->armorCells[0], "Steel Helmet", 1);
    put(*bag->armorCells[1], "Steel Chestplate", 1);
    put(*bag->armorCells[2], "Steel Pants", 1);
    put(*bag->armorCells[3], "Steel Boots", 1);
    // What the vitals would put on the figure as the pieces go in.
    if (auto* preview = PreviewPlayer::Instance.TryGet()) {
      for (auto& cell : bag->armorCells) preview->SetArmor(cell->curIndex, cell->currentItem->id);
      preview->WeaponInHand(bag->hotkeyCells[0]->currentItem->id);
    }
    bag->ToggleInventory();
    if (chest) {
      ShowChestWindow(*chest, view);
    } else {
      bag->ShowView(static_cast<int>(view));
    }
    // The hotbar makes way for the bag.
    if (bag->hotbar) bag->hotbar->GetObject().SetActive(false);
  }
};

void OpenBag(engine::Object& canvas, OtherInput::CraftingState view, Chest* chest) {
  // The figure in the bag dresses from the registry of the match.
  if (!ItemManager::Instance) engine::Object::Create("ItemManager").Add<ItemManager>();
  InventoryUI& bag = BuildInventoryWindow(canvas);
  BuildHotbar(canvas, bag);
  auto& open = bag.GetObject().Add<OpenBagAt>();
  open.bag = bag;
  open.view = view;
  if (chest != nullptr) open.chest = *chest;
}

/// The bag beside a chest half full of the first day's finds, one cell still on its way to the host.
void ChestPage(engine::Object& canvas) {
  auto& chest = canvas.AddChild("SampleChest").Add<Chest>();
  Fill(chest, {{0, "Wood", 24},
               {1, "Rock", 12},
               {2, "Flint", 5},
               {5, "Coin", 140},
               {7, "Iron Ore", 9},
               {9, "Steel Axe", 1},
               {12, "Red Berry", 7},
               {16, "Rope", 3},
               {20, "Boat Map", 1}});
  chest.locked[16] = true;
  OpenBag(canvas, OtherInput::CraftingState::Chest, &chest);
}

/// The bag beside the furnace at work.
void FurnacePage(engine::Object& canvas) {
  auto& furnace = canvas.AddChild("SampleFurnace").Add<FurnaceSync>();
  Fill(furnace, {{FurnaceSync::kFuelCell, "Coal", 4},
                 {FurnaceSync::kMaterialCell, "Iron Ore", 6},
                 {FurnaceSync::kResultCell, "Steel Bar", 2}});
  furnace.currentProcessTime = 0.6f;
  OpenBag(canvas, OtherInput::CraftingState::Furnace, &furnace);
}

/// The bag beside the cauldron at work.
void CauldronPage(engine::Object& canvas) {
  auto& cauldron = canvas.AddChild("SampleCauldron").Add<CauldronSync>();
  Fill(cauldron, {{0, "Wood", 8}, {1, "Raw Meat", 2}, {2, "Brown Shroom", 3}, {5, "Meat Stew", 1}});
  cauldron.currentProcessTime = 0.3f;
  OpenBag(canvas, OtherInput::CraftingState::Cauldron, &cauldron);
}

/// The bag open beside the workbench's crafting window.
void BagPage(engine::Object& canvas) {
  OpenBag(canvas, OtherInput::CraftingState::Workbench, nullptr);
}

/// The HUD's notices at rest: pick-up rows of an item and a powerup, an unlock pop-up above the hotbar's place,
/// and the powerup row with a few kinds owned.
void NoticesPage(engine::Object& canvas) {
  engine::Object& hud = canvas.AddChild("Hud");
  engine::ui::RectTransform::Of(hud).Fill();
  hud.AddChild("ItemManager").Add<ItemManager>();
  auto& powerups = hud.Add<PowerupInventory>();
  BuildPowerupHud(hud, powerups);
  BuildUnlockNotices(hud, hud);
  auto& events = *hud.Get<UiEvents>();
  const ItemTable& items = ItemTable::Get();
  events.AddPickup(InventoryItem::Of(items.Named("Wood"), 4));
  events.AddPowerup(*PowerupTable::Get().Find("Jetpack"));
  events.UnlockItemSoft(items.Named("Workbench").id, true);
  events.Unlock();
  const std::pair<const char*, int> owned[] = {{"Sneaker", 2}, {"Red Pill", 1}, {"Jetpack", 1}, {"Dracula", 3}};
  for (const auto& [name, count] : owned) PowerupUI::Instance->AddPowerup(PowerupTable::Get().Find(name)->id, count);
  // At rest: the rows and the pop-up have slid into their places.
  for (auto* row : hud.GetAllInChildren<ItemPickedupUI>()) {
    row->padLeft = row->desiredPad;
    row->layout->padding.left = row->desiredPad;
  }
  for (auto* popup : hud.GetAllInChildren<ItemUnlcokedUI>()) {
    popup->padUp = popup->desiredPad;
    popup->layout->padding.top = popup->desiredPad;
  }
}

/// A dead player's bar while watching a teammate, as the camera's orbit shows it.
void SpectatePage(engine::Object& canvas) {
  engine::Object& hud = canvas.AddChild("Hud");
  engine::ui::RectTransform::Of(hud).Fill();
  BuildSpectateBar(hud);
  // Without a camera that watches, the bar would hide itself: it is held open with a teammate's name.
  auto* watch = hud.Get<SpectateBar>();
  watch->SetEnabled(false);
  watch->bar->SetActive(true);
  watch->nameText->text = std::string(SpectateBar::kWatching) + "小石头";
}

/// The message box with a message of two lines, grown to its full size.
void MessagePage(engine::Object& canvas) {
  BuildStatusMessage(canvas);
  auto* message = canvas.Get<StatusMessage>();
  message->DisplayMessage("无法加入房间：房间已满，请稍后再试或创建一个新的房间");
  message->status->transform().SetLocalScale(glm::vec3(1));
}

/// The respawn totem's panel open with two fallen team-mates, one of whom the bag could pay for.
void TotemPage(engine::Object& canvas) {
  MakeTotemScreen(canvas);
  auto* totem = canvas.GetInChildren<RespawnTotemUI>(true);
  totem->root->SetActive(true);
  totem->respawnPrice->text = "60";
  struct Fallen {
    const char* name;
    bool affordable;
  };
  int32_t id = 1;
  for (Fallen fallen : {Fallen{"小石头", true}, Fallen{"Yorv", false}}) {
    engine::Object& row = engine::Object::Instantiate(totem->namePrefab, glm::vec3(0), glm::quat(1, 0, 0, 0),
                                                      totem->nameContainer.TryGet());
    row.Get<RespawnPrefab>()->Set(id++, fallen.affordable, fallen.name);
  }
}

/// The end of a match as the statistics packet fills it: a lost one on the second player's page of three, or a
/// versus match whose last two fell together on the first page of two.
template <bool draw>
void GameoverPage(engine::Object& canvas) {
  GameoverUI& panel = BuildGameoverScreen(canvas);
  panel.GetObject().SetActive(true);
  panel.header->text = GameoverUI::ResultText(draw ? GameManager::kDraw : GameManager::kDefeat);
  panel.nameText->text = draw ? "Yorv" : "小石头";
  panel.previousButton->interactable = !draw;
  panel.nextButton->interactable = true;
  const int32_t lost[] = {14, 3, 2, 1860, 940, 9, 6, 11, 1250};
  const int32_t drawn[] = {3, 1, 0, 720, 810, 2, 4, 0, 0};
  for (size_t i = 0; i < panel.statPrefabs.size(); ++i) {
    panel.statPrefabs[i]->GetObject().SetActive(true);
    panel.statPrefabs[i]->SetStat(std::string(Player::allStats[i]), draw ? drawn[i] : lost[i]);
  }
}

/// The revive offer as it opens: `countdown` in a survival match, with the give-up button counting down; else
/// in a creative match, with the boosts for sale. The gallery has no store, so the charges read three.
template <bool countdown>
void RevivePage(engine::Object& canvas) {
  UIMenuRevive& revive = BuildReviveScreen(canvas);
  revive.Setup();
  revive.GetObject().SetActive(true);
  revive.item1->SetActive(!countdown);
  revive.itemBottom->SetActive(!countdown);
  revive.item2->SetActive(countdown);
  revive.text->text = countdown ? UIMenuRevive::GiveUpLabel(UIMenuRevive::kLongCountdown - 1) : UIMenuRevive::kGiveUp;
  for (auto& count : revive.texts) count->text = "x3";
}

// The map's frame and task panel; the island's picture needs a generated island, so the frame shows its sea.
void MapPage(engine::Object& canvas) {
  BuildMapScreen(canvas);
  Map& map = *canvas.GetInChildren<Map>(true);
  map.mapRender->color = glm::vec4(0);
  map.SetMainTask();
  // Open from its start on, without the ad of an opening.
  map.active = true;
  map.mapParent->SetActive(true);
}

/// The save slots opened from the pause panel, with a run in the autosave and in the second slot, the first
/// slot selected. The gallery has no store, so the labels are written here.
void SavePage(engine::Object& canvas) {
  UIMenuSave& save = BuildSaveScreen(canvas);
  save.GetObject().SetActive(true);
  const char* stored = "2026年12月29日  13:04:05 生存模式 简单难度";
  save.texts[0]->text = std::string(UIMenuSave::kSlotNames[0]) + "\n" + stored;
  save.texts[1]->text = std::string(UIMenuSave::kSlotNames[1]) + "\n" + UIMenuSave::kEmpty;
  save.texts[2]->text = std::string(UIMenuSave::kSlotNames[2]) + "\n2026年12月28日  21:40:12 创造模式 正常难度";
  for (int i = 0; i < UIMenuSave::kSlots; ++i) {
    save.texts[static_cast<size_t>(i)]->color = i == 1 ? engine::ui::palette::kOnColor : engine::ui::Rgb(0x9AA5B1);
  }
}

/// The start bonuses of a survival run: the coins earned, the tools and weapons still counting their videos.
void BonusPage(engine::Object& canvas) {
  UIMenuBornAd& bonus = BuildBornAdScreen(canvas);
  bonus.Setup();
  bonus.GetObject().SetActive(true);
  bonus.SetType(UIMenuBornAd::kSurvival);
  const int watched[] = {0, 1, 1, 0};
  const int need[] = {0, 1, 2, 3};
  for (size_t i = 1; i < bonus.adTexts.size(); ++i) {
    bool earned = watched[i] >= need[i];
    bonus.adTexts[i]->text = UIMenuBornAd::CounterText(watched[i], need[i]);
    bonus.adTexts[i]->GetObject().Parent()->SetActive(!earned);
    bonus.texts[i]->GetObject().SetActive(earned);
  }
}

/// The party room of three as its master sees it, the tips card open; or as a member sees it, waiting.
template <bool master>
void RoomPage(engine::Object& canvas) {
  UIMenuRoom& room = BuildRoomScreen(canvas);
  room.GetObject().SetActive(true);
  const char* names[] = {"岛主", "阿木", "小石头"};
  for (size_t i = 0; i < std::size(names); ++i) {
    UIPlayerInfoItem& row = *room.infoItem[i];
    row.GetObject().SetActive(true);
    row.playerName->text = names[i];
    row.imgMaster->GetObject().SetActive(i == 0);
    row.button->SetActive(master && i != 0);
  }
  room.btnStart->SetActive(master);
  room.btnFriend->SetActive(master);
  room.btnRecruit->SetActive(master);
  room.waitObj->SetActive(!master);
  room.tipsShow->SetActive(master);
}

/// The result of an online match of three, won: the local player's own row without its like button, one
/// player already liked.
void ResultPage(engine::Object& canvas) {
  UIMenuGameOver& result = BuildResultScreen(canvas);
  result.GetObject().SetActive(true);
  result.header->text = GameoverUI::ResultText(GameManager::kVictory);
  struct Row {
    const char* name;
    int kills, deaths, revives, damage;
    int like;  // -1: the local player's row
  };
  const Row rows[] = {{"岛主", 42, 1, 2, 5180, -1}, {"阿木", 37, 3, 0, 4420, 1}, {"小石头", 12, 5, 4, 1310, 0}};
  for (const Row& r : rows) {
    UIGameOverItem& row = result.item(*result.parentList);
    row.Name->text = r.name;
    row.kills->text = std::to_string(r.kills);
    row.deaths->text = std::to_string(r.deaths);
    row.revives->text = std::to_string(r.revives);
    row.hurts->text = std::to_string(r.damage);
    row.icon->sprite = IconSet::Get().Heads()[static_cast<size_t>(r.damage % IconSet::kHeadCount)];
    row.getPraiseBtn->GetObject().SetActive(r.like >= 0);
    if (r.like >= 0) row.getPraiseBtn->SetState(r.like);
  }
}

/// A friend row as a reply or list would fill it.
struct FriendSample {
  const char* name;
  int64_t account;
  int head;
  const char* online;
  int onlineState;
  const char* score;  // the reputation title, or the distance on the nearby tab
  const char* action;
  int actionState;
};

void FillFriends(UIMenuFriend& screen, int tab, std::initializer_list<FriendSample> rows) {
  screen.GetObject().SetActive(true);
  for (size_t i = 0; i < screen.BtnsSelect.size(); ++i) {
    screen.BtnsSelect[i]->SetState(static_cast<int>(i) == tab ? 1 : 0);
    screen.BtnsSelect[i]->GetObject().SetActive(i != UIMenuFriend::kSearch || tab == UIMenuFriend::kSearch);
  }
  if (tab == UIMenuFriend::kSearch) {
    for (size_t i = 0; i < UIMenuFriend::kSearch; ++i) screen.BtnsSelect[i]->GetObject().SetActive(false);
  }
  screen.txtTitle->text = tab == UIMenuFriend::kNearby ? "距离" : "声望";
  for (const FriendSample& r : rows) {
    UIFriendListItem& row = screen.item(*screen.parentList);
    row.playerName->text = r.name;
    row.playerId->text = "ID:" + std::to_string(r.account);
    row.icon->sprite = IconSet::Get().Heads()[static_cast<size_t>(r.head % IconSet::kHeadCount)];
    row.score->text = r.score;
    row.online->SetColorState(r.online, r.onlineState);
    row.btn->SetColorState(r.action, r.actionState);
  }
}

/// The friend screen opened from the party room: the followed players, one online to invite, one invited, one
/// in a game and one last seen two days ago.
void FriendPage(engine::Object& canvas) {
  UIMenuFriend& screen = BuildFriendScreen(canvas);
  FillFriends(screen, UIMenuFriend::kIdols,
              {{"阿木", 10231, 1, "在线", 1, "小有名气", "+邀请", 1},
               {"小石头", 10877, 2, "在线", 1, "初出茅庐", "已邀请", 0},
               {"Yorv", 11004, 5, "游戏中", 2, "名声在外", "无法邀请", 0},
               {"Robin", 12090, 7, "2天前", 0, "默默无闻", "无法邀请", 0}});
  screen.BtnsSelect[UIMenuFriend::kNearby]->GetObject().SetActive(false);
}

/// The followers: one followed back, two to follow.
void FansPage(engine::Object& canvas) {
  UIMenuFriend& screen = BuildFriendScreen(canvas);
  FillFriends(screen, UIMenuFriend::kFans,
              {{"龙骑士", 20417, 3, "在线", 1, "万众举目", "已关注", 0},
               {"海风", 20988, 9, "5小时前", 0, "小有名气", "+关注", 1},
               {"Mira", 21003, 10, "刚刚", 0, "默默无闻", "+关注", 1}});
}

/// The players nearby, nearest first.
void NearbyPage(engine::Object& canvas) {
  UIMenuFriend& screen = BuildFriendScreen(canvas);
  FillFriends(screen, UIMenuFriend::kNearby,
              {{"渔夫老王", 30112, 4, "在线", 1, "320m", "+关注", 1},
               {"小石头", 10877, 2, "游戏中", 2, "999m", "已关注", 0},
               {"Sora", 31876, 6, "3天前", 0, "2km", "+关注", 1},
               {"椰子", 32001, 11, "在线", 1, "14km", "+关注", 1}});
}

/// A search by name: the result, and the search panel open over it for the next one.
template <bool panelOpen>
void SearchPage(engine::Object& canvas) {
  UIMenuFriend& screen = BuildFriendScreen(canvas);
  FillFriends(screen, UIMenuFriend::kSearch,
              {{"阿木", 10231, 1, "在线", 1, "小有名气", "已关注", 0},
               {"阿木木", 40550, 8, "1天前", 0, "初出茅庐", "+关注", 1}});
  if (!panelOpen) return;
  screen.findFriend->GetObject().SetActive(true);
  screen.findFriend->inputField->SetTextWithoutNotify("阿木");
}

void FillStats(engine::ui::Text& likes, engine::ui::Text& fans, engine::ui::Text& follows, int l, int f, int i) {
  likes.text = std::to_string(l);
  fans.text = std::to_string(f);
  follows.text = std::to_string(i);
}

/// The own card of a named player with some following.
void MyCardPage(engine::Object& canvas) {
  UIMenuMyPlayerCard& card = BuildMyPlayerCardScreen(canvas);
  card.GetObject().SetActive(true);
  card.myPlayerName->SetTextWithoutNotify("岛主");
  card.myPlayerID->text = "用户ID：10042";
  card.myPlayerIcon->GetObject().Get<engine::ui::Image>()->sprite = IconSet::Get().Heads()[3];
  FillStats(*card.myPlayerGetPraiseCount, *card.myPlayerFansCount, *card.myPlayerFollowCount, 128, 36, 12);
}

/// Another player's card, not followed yet.
void OtherCardPage(engine::Object& canvas) {
  UIMenuOtherPlayerCard& card = BuildOtherPlayerCardScreen(canvas);
  card.GetObject().SetActive(true);
  card.otherPlayerName->text = "龙骑士";
  card.otherPlayerID->text = "用户ID：20417";
  card.otherPlayerIcon->sprite = IconSet::Get().Heads()[5];
  FillStats(*card.otherPlayerGetPraiseCount, *card.otherPlayerFansCount, *card.otherPlayerFollowCount, 612, 240, 18);
  card.followBtn->GetObject().SetActive(true);
  card.cancelFollowBtn->GetObject().SetActive(false);
}

/// The head picker with every head but head 0, the fourth chosen.
void HeadPickerPage(engine::Object& canvas) {
  UIMenuPlayerIconSetting& picker = BuildPlayerIconSettingScreen(canvas);
  picker.GetObject().SetActive(true);
  constexpr int kChosen = 3;
  for (int i = 0; i + 1 < IconSet::kHeadCount; ++i) {
    PlayerIcon& icon = picker.playerIcon(picker.content->GetObject());
    icon.playerIcon->sprite = IconSet::Get().Heads()[static_cast<size_t>(i) + 1];
    icon.selectCircle->SetActive(i == kChosen);
  }
  picker.okBtn->SetActive(true);
}

/// The lobby's profile panel of a new account, its first nickname drawn.
void PlayerInfoPage(engine::Object& canvas) {
  UIMenuPlayerInfo& info = BuildPlayerInfoScreen(canvas);
  info.GetObject().SetActive(true);
  info.nameInput->SetTextWithoutNotify("快乐的椰子");
  info.text_ID->text = "10042";
  info.playerIcon->sprite = IconSet::Get().Heads()[0];
}

/// The notice of a locked mode after one of three videos and twelve of thirty minutes.
void LockTipsPage(engine::Object& canvas) {
  UIMenuLockTips& lock = BuildLockTipsScreen(canvas);
  lock.GetObject().SetActive(true);
  lock.Txt_btn->text = UIMenuLockTips::ButtonText(1, 3);
  lock.Txt_tips->text = UIMenuLockTips::TipsText(30, 12 * 60);
}

/// The settings screen on tab `tab` (and, on the picture tab, sub-page `subPage`), filled from a record with a
/// few choices made.
template <int Tab, int SubPage>
void SettingsPage(engine::Object& canvas) {
  if (!SaveManager::Instance) engine::Object::Create("SaveManager").Add<SaveManager>();
  PlayerSave& record = SaveManager::Instance->state;
  record.cameraShake = false;
  record.shadowQuality = 2;
  record.bloom = 1;
  record.motionBlur = true;
  record.music = 6;
  UIMenuSettings& settings = BuildSettingsScreen(canvas);
  settings.Setup();
  settings.GetObject().SetActive(true);
  settings.SetType(UIMenuSettings::kFromMenu);
  settings.Init();
  settings.curSelectIndex = Tab;
  settings.setSelect(Tab);
  if (auto* nav = settings.selectObj[1]->Get<TopNavigate>()) nav->Select(SubPage);
  if (settings.wrapper) engine::ui::Tween::Complete(settings.wrapper->GetObject());
}

// --- the online chat ---

proto::C_FriendData ChatCard(int64_t account, const char* name, int32_t head, int32_t state) {
  proto::C_FriendData card;
  card.set_accountid(account);
  card.set_name(name);
  card.set_avatarid(head);
  card.set_playerstate(state);
  card.set_lastlogintime((MenuUI::GetTimestampSeconds() - 5 * 3600) * 1000);
  card.set_likecount(static_cast<int32_t>(account / 10 + head));
  return card;
}

ChatData ChatLine(int32_t channel, const proto::C_FriendData& sender, std::string words, int64_t param = 0) {
  ChatData line;
  line.typeId = channel;
  line.friendData = sender;
  line.msg = std::move(words);
  line.param = param;
  return line;
}

/// The chat's state as a player in a party of three has it: a busy world channel with a recruitment, a
/// conversation with a friend, the party's talk, and unread messages from another friend and the party.
PlayerDataManager& ChatSample() {
  if (!PlayerDataManager::ins) engine::Object::Create("PlayerDataManager").Add<PlayerDataManager>();
  PlayerDataManager& data = *PlayerDataManager::ins;
  data.roleData.AccountID = 100;
  data.roleData.Name = "岛主";
  auto self = ChatCard(100, "岛主", 0, PlayerDataManager::kIdleOnline);
  auto amu = ChatCard(200, "阿木", 3, PlayerDataManager::kIdleOnline);
  auto stone = ChatCard(300, "小石头", 5, 7);
  auto robin = ChatCard(400, "Robin", 6, -1);
  data.friendIdolsData = {amu, stone};
  data.friendFansData = {robin};
  data.chatWorldDatas = {
      ChatLine(0, stone, "有人一起打龙吗？[5]"),
      ChatLine(0, robin, std::string(PlayerDataManager::kRecruitmentText), 7),
      ChatLine(0, self, "我来！[2][12]"),
      ChatLine(0, amu, "第十天的夜晚太难了，哥布林一群一群地来，我们的木墙撑不住，谁有钢剑可以借一下？[8]"),
  };
  data.chatFriendDatas = {
      ChatLine(1, amu, "在吗？今晚一起玩[1]", 100),
      ChatLine(1, self, "好呀，八点见[4]", 200),
      ChatLine(1, robin, "hello!", 100),
  };
  data.chatTeamDatas = {
      ChatLine(2, amu, "我去砍树，你们去挖矿[11]"),
      ChatLine(2, self, "收到[6]"),
  };
  data.chatFriendsNum = {{400, 1}, {PlayerDataManager::kTeamUnreadKey, 2}};
  proto::C_MatchGamer member;
  *member.mutable_data() = amu;
  data.teamList = {member};
  return data;
}

/// Gives the rows their heads as the hub would.
void ChatHeads(UIMenuChat& chat) {
  const auto& heads = IconSet::Get().Heads();
  auto head = [&](int32_t index) { return heads[static_cast<size_t>(index) % heads.size()]; };
  for (auto* pool : {&chat.itemList, &chat.itemMyList}) {
    for (auto& row : *pool) row->icon->sprite = head(row->chatData.friendData.avatarid());
  }
  for (auto& row : chat.itemFriendList) row->icon->sprite = head(row->friendData.avatarid());
}

/// The party room with the chat's bar where the room puts it, ticking the party's talk, with three unread
/// messages.
void ChatBarPage(engine::Object& canvas) {
  RoomPage<true>(canvas);
  ChatSample();
  UIMenuChat& chat = BuildOnlineChatScreen(canvas);
  chat.Setup();
  chat.GetObject().SetActive(true);
  chat.chatAll->Parent()->SetActive(false);
  chat.SetChatType(UIMenuChat::kRoom);
  chat.SetChatMsgPosition(UIMenuRoom::kChatAnchor, UIMenuRoom::kChatX, UIMenuRoom::kChatY,
                          UIMenuChat::kPlacementRecruit);
  engine::ui::Tween::Complete(*chat.chatObj);
}

/// The chat's full view on one tab, as it stands once it has opened.
template <int Tab>
void ChatPage(engine::Object& canvas) {
  ChatSample();
  UIMenuChat& chat = BuildOnlineChatScreen(canvas);
  chat.Setup();
  chat.GetObject().SetActive(true);
  chat.SetChatMsgPosition(0, 250, 35, UIMenuChat::kPlacementRecruit);
  chat.chatObj->Parent()->SetActive(false);
  chat.chatAll->Parent()->SetActive(true);
  chat.curSelectIndex = Tab == UIMenuChat::kWorld ? UIMenuChat::kRoom : UIMenuChat::kWorld;
  chat.setSelect(Tab, false);
  ChatHeads(chat);
  if (Tab == UIMenuChat::kWorld) {
    chat.inputField->SetTextWithoutNotify("我们还差一个人[3]");
    chat.emojiObj->SetActive(true);
  }
}

void LanPage(engine::Object& root) {
  BuildLanPanel(root);
}

/// The network overlay as the chat command shows it, after a second of light traffic.
void DebugNetPage(engine::Object&) {
  auto& overlay = engine::Object::Create("DebugNet").Add<DebugNet>();
  overlay.shown = true;
  overlay.deltaTime = 1.0f / 60.0f;
  overlay.byteUp = 1840;
  overlay.byteDown = 5312;
  overlay.pSent = 31;
  overlay.pReceived = 47;
}

/// The panel after a port out of range was typed and the host button pressed.
void LanProblemPage(engine::Object& root) {
  UiManager& manager = BuildLanPanel(root);
  manager.portField->SetTextWithoutNotify("70000");
  manager.Host();
}

const GalleryScreen kScreens[] = {
    {"widgets", BuildWidgetPage},
    {"loading", LoadingPage},
    {"day-banner", DayBannerPage},
    {"rank-solo", RankSoloPage},
    {"rank-party", RankPartyPage},
    {"question", QuestionPage},
    {"feedback", FeedbackPage},
    {"help-keys", HelpPagePage<0>},
    {"help-survive", HelpPagePage<1>},
    {"help-craft", HelpPagePage<2>},
    {"help-goal", HelpPagePage<3>},
    {"help-online", HelpPagePage<4>},
    {"toast-notice", ToastPage<ToastType::Tips1>},
    {"toast-short", ToastPage<ToastType::Tips2>},
    {"toast-question", ToastPage<ToastType::Tips3>},
    {"toast-ad", ToastPage<ToastType::TipsAd>},
    {"toast-invite", ToastPage<ToastType::InviteGame>},
    {"toast-liked", ToastPage<ToastType::LinkTips>},
    {"toast-follow", ToastPage<ToastType::IdolTips>},
    {"toast-choice", ToastPage<ToastType::TipsOkCancel>},
    {"chest", ChestPage},
    {"furnace", FurnacePage},
    {"cauldron", CauldronPage},
    {"bag", BagPage},
    {"hud-notices", NoticesPage},
    {"hud-spectate", SpectatePage},
    {"hud-message", MessagePage},
    {"totem", TotemPage},
    {"map", MapPage},
    {"gameover", GameoverPage<false>},
    {"gameover-draw", GameoverPage<true>},
    {"revive", RevivePage<true>},
    {"revive-boosts", RevivePage<false>},
    {"save", SavePage},
    {"start-bonus", BonusPage},
    {"lock-tips", LockTipsPage},
    {"settings-game", SettingsPage<0, 0>},
    {"settings-shadows", SettingsPage<1, 0>},
    {"settings-effects", SettingsPage<1, 2>},
    {"settings-sound", SettingsPage<2, 0>},
    {"friends-invite", FriendPage},
    {"friends-fans", FansPage},
    {"friends-nearby", NearbyPage},
    {"friends-search", SearchPage<false>},
    {"friends-search-panel", SearchPage<true>},
    {"card-own", MyCardPage},
    {"card-other", OtherCardPage},
    {"head-picker", HeadPickerPage},
    {"player-info", PlayerInfoPage},
    {"room-master", RoomPage<true>},
    {"room-member", RoomPage<false>},
    {"chat-bar", ChatBarPage},
    {"chat-world", ChatPage<UIMenuChat::kWorld>},
    {"chat-friends", ChatPage<UIMenuChat::kFriend>},
    {"chat-room", ChatPage<UIMenuChat::kRoom>},
    {"result", ResultPage},
    {"pets", PetScreenPage},
    {"pets-locked", PetScreenLockedPage},
    {"hud-pets", PetPanelPage},
    {"sign-in", SignInPage},
    {"sign-in-pet", SignInPetPage},
    {"lottery", LotteryPage},
    {"achievements", AchievementsPage},
    {"achievements-page-2", AchievementsSecondPage},
    {"achievements-empty", AchievementsEmptyPage},
    {"lan", LanPage},
    {"lan-problem", LanProblemPage},
    {"debug-net", DebugNetPage},
};

}  // namespace

std::span<const GalleryScreen> GalleryScreens() {
  return kScreens;
}

}  // namespace borl::content
