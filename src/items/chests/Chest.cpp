/*
 * Keeps a chest's cells and in-use flag, asks for it to be opened, plays its sounds and fills the
 * generated ones. Interact only sends a request; the flag itself changes in Use, which
 * ChestManager calls by chest id. ServerExecute leads to WhenOpened, the hook through which the
 * chief's chest rouses its camp. StartChest and ShipChest both seed a generator from the match and
 * pass it with their items to InitChest.
 */
#include "items/chests/Chest.h"
#include "core/achievements/AchievementManager.h"

#include "ads/AdMgrHelper.h"
#include "combat/woodman/WoodmanBehaviour.h"
#include "core/config/ConfigDyncmicClient.h"
#include "core/match/GameManager.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "items/chests/ChestManager.h"
#include "items/loot/LootDrop.h"
#include "net/client/ClientSend.h"

namespace borl {
namespace {

constexpr const char* kUseParameter = "Use";

}  // namespace

// --- Chest ---

void Chest::OnCreate() {
  if (!animator) {
    if (auto* own = GetObject().Get<engine::Animator>()) animator = *own;
  }
}

void Chest::OnStart() {
  EnsureCells();
}

// Can be called repeatedly: existing cells keep their contents, so a chest filled by InitChest
// before its OnStart is not wiped. Locks are reset only when their number does not match the
// cells.
void Chest::EnsureCells() {
  if (cells.empty()) cells.resize(static_cast<size_t>(chestSize));
  if (locked.size() != cells.size()) locked.assign(cells.size(), false);
}

void Chest::Use(bool b) {
  if (animator) animator->SetBool(kUseParameter, b);
  // Without an authored opening clip to carry them, the sounds come with the change itself.
  if (b != inUse) {
    if (auto* sfx = GetObject().GetInParent<ChestSfx>(true)) b ? sfx->OpenChest() : sfx->CloseChest();
  }
  // Written last, because the sound test above compares against the old state; repeating the same
  // state plays nothing.
  inUse = b;
}

// Discards earlier contents. With 3 cells the free list is {0, 1, 2}: drawing 1 fills cell 1 and
// leaves {0, 2}, so drawing 1 again fills cell 2. Item order, and the order that erase preserves
// in the free list, decide the layout and must be the same on every peer.
void Chest::InitChest(std::vector<InventoryItem> items, ConsistentRandom& rand) {
  cells.assign(static_cast<size_t>(chestSize), std::nullopt);
  locked.assign(cells.size(), false);
  std::vector<size_t> free(cells.size());
  for (size_t i = 0; i < free.size(); ++i) free[i] = i;
  for (InventoryItem& item : items) {
    if (free.empty()) break;
    auto k = static_cast<size_t>(rand.Next(0, static_cast<int32_t>(free.size())));
    cells[free[k]] = std::move(item);
    free.erase(free.begin() + static_cast<std::ptrdiff_t>(k));
  }
}

// --- ChestInteract ---

void ChestInteract::OnCreate() {
  if (!chest) {
    if (auto* own = GetObject().Get<Chest>()) chest = *own;
  }
}

void ChestInteract::Interact() {
  // Limits requests to one per cooldownTime; GetReady lifts the block again.
  if (!ready || !chest) return;
  ready = false;
  Invoke(&ChestInteract::GetReady, cooldownTime);
  ClientSend::RequestChest(chest->id, true);
  AdMgrHelper::ShowAD(ConfigDyncmicClient::ins.EnableADOpenBox);
}

void ChestInteract::ServerExecute(int32_t /*fromClient*/) {
  WhenOpened();
}

std::string ChestInteract::GetName() {
  std::string name;
  if (OtherInput::Instance) {
    auto found = OtherInput::Instance->CraftingName.find(state);
    if (found != OtherInput::Instance->CraftingName.end()) name = found->second;
  }
  bool busy = chest && chest->IsUsed();
  return name + (busy ? kInUseText : kOpenText);
}

void ChiefChestInteract::WhenOpened() {
  // Set once and not reset here, so a second opening neither rouses the camp nor counts again.
  if (alreadyOpened) return;
  alreadyOpened = true;
  // Robbing the chief turns the whole camp on the players.
  WoodmanBehaviour::MakeCampAggressive(mobZoneId);
  if (auto* achievements = AchievementManager::Instance.TryGet()) achievements->OpenChiefChest();
}

// --- ChestSfx ---

void ChestSfx::OnCreate() {
  if (!audio) {
    auto* own = GetObject().Get<engine::AudioSource>();
    audio = own != nullptr ? *own : GetObject().Add<engine::AudioSource>();
  }
}

void ChestSfx::OpenChest() {
  auto& sounds = engine::SoundLibrary::Get();
  if (audio && sounds.HasSound(open)) audio->PlayOneShot(sounds.Sound(open));
}

void ChestSfx::CloseChest() {
  auto& sounds = engine::SoundLibrary::Get();
  if (audio && sounds.HasSound(close)) audio->PlayOneShot(sounds.Sound(close));
}

// --- generated chests ---

void StartChest::OnStart() {
  if (loot == nullptr) return;
  // One generator serves both the roll and the placement, so an extra draw in GetLoot would also
  // shift the cells the items land in.
  ConsistentRandom rand(GameManager::GetSeed());
  std::vector<InventoryItem> items = loot->GetLoot(rand);
  if (auto* chest = GetObject().GetInChildren<Chest>(true)) chest->InitChest(std::move(items), rand);
}

void ShipChest::OnStart() {
  ConsistentRandom rand(GameManager::GetSeed());
  // Single pieces: the map and the rest of the ship's loot are never handed out by the stack.
  std::vector<InventoryItem> items;
  for (const InventoryItem* item : spawnLoot) {
    // Null entries are skipped and take no draw in InitChest.
    if (item != nullptr) items.push_back(InventoryItem::Of(*item, 1));
  }
  if (auto* chest = GetObject().GetInChildren<Chest>(true)) chest->InitChest(std::move(items), rand);
}

}  // namespace borl
