// A stored run, as the save slots hold it, loaded and replayed into a running match: the record of a local
// run, or the host's record of an online room whose first seat is the host's own. A damaged record is set
// aside by the load; a readable one must replay without a fault, however odd its values.
//
// The first byte picks the kind of record; the rest is the stored text.
#include <string>

#include "FuzzMatch.h"
#include "FuzzTargets.h"
#include "core/match/GameManager.h"
#include "core/save/PlayerDataManager.h"
#include "engine/scene/Object.h"
#include "engine/system/KeyValueStore.h"

namespace borl::fuzz {

int SavedGames(const uint8_t* data, size_t size) {
  constexpr const char* kName = "SavedGames";
  constexpr int kLocalSlot = 1;
  constexpr int kRoomOfTwo = 2;
  // Frames of a tenth of a second; a replay waits a few of them between its steps.
  constexpr float kRestoreFrame = 0.1f;
  constexpr int kMostRestoreFrames = 100;
  if (size < 1) return 0;
  auto& match = FuzzMatch::Get(kName);
  // The keeper of the runs, which the main menu makes and a match opened on its own lacks.
  if (!PlayerDataManager::ins) engine::Object::Create("PlayerDataManager").Add<PlayerDataManager>();
  auto& runs = *PlayerDataManager::ins;
  auto& store = match.play().runtime().Service<engine::KeyValueStore>();
  bool online = data[0] & 1;
  int slot = online ? PlayerDataManager::OnlineSlot(kRoomOfTwo) : kLocalSlot;
  store.SetString(PlayerDataManager::SaveKey(slot), std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  match.Feed([&] {
    if (online) {
      runs.LoadNetWork(slot);
    } else {
      runs.Load(slot);
    }
  });
  if (!runs.IsLoadGame()) return 0;  // set aside as damaged, or no record in it
  match.Feed([&] { GameManager::instance->StartRoutine(runs.ReadPlayerData(std::nullopt)); });
  for (int frame = 0; frame < kMostRestoreFrames && runs.IsRestoring(); ++frame) {
    match.Feed([&] { match.play().runtime().Frame(kRestoreFrame); });
  }
  if (runs.IsRestoring()) Fault(kName, "a replay of a stored run never ended");
  match.Play(1);
  return 0;
}

}  // namespace borl::fuzz
