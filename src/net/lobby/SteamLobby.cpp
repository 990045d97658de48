/*
 * Seats lobby members in the server's slot table and turns the lobby's choices into the settings
 * of a match. StartLobby rebuilds the table and seats the owner; joins and leaves then change the
 * table and the account map together, so both must stay in step. StartGame builds the settings
 * once, marks this peer as host and sends a start packet to each seated player. The started flag
 * separates a departure in the lobby, which just frees the slot, from one in a match, which is
 * also announced.
 */
#include "net/lobby/SteamLobby.h"

#include <utf8.h>

#include <algorithm>
#include <charconv>
#include <limits>

#include "ads/AdMgrHelper.h"
#include "core/config/ConfigDyncmicClient.h"
#include "core/match/GameManager.h"
#include "core/save/PlayerDataManager.h"
#include "engine/math/Random.h"
#include "engine/system/Log.h"
#include "net/client/LocalClient.h"
#include "net/server/Server.h"
#include "net/server/ServerHandle.h"
#include "net/server/ServerSend.h"
#include "online/login/LoginHelper.h"
#include "online/room/ServerGameConfig.h"
#include "platform/analytics/Reporter.h"

namespace borl {
namespace {

// A lobby member's colour before the match gives it one.
constexpr glm::vec4 kMemberColour(0, 0, 0, 1);
// The local game state told to the online services while a local game runs.
constexpr int32_t kLocalGameRunning = 50;

bool IsBlank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

/// A decimal int32 with an optional sign and blanks around it.
std::optional<int32_t> ParseSeed(const std::string& text) {
  // Gives nothing unless the whole trimmed text is one int32: " 42 " gives 42 and "+7" gives 7,
  // while "12a" and 2147483648 give nothing and end up hashed by SeedFromText.
  size_t first = 0;
  size_t last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  // std::from_chars accepts a minus but no plus, so the plus is skipped by hand. "+-5" must then
  // be refused here, or it would parse as -5.
  bool plus = first < last && text[first] == '+';
  if (plus) ++first;
  if (first == last || (plus && text[first] == '-')) return std::nullopt;
  int32_t value = 0;
  auto [end, error] = std::from_chars(text.data() + first, text.data() + last, value);
  if (error != std::errc() || end != text.data() + last) return std::nullopt;
  return value;
}

/// The text's 32-bit hash over its UTF-16 code units, taken in pairs into two accumulators.
int32_t HashSeed(const std::string& text) {
  std::u16string units;
  // utf8to16 throws on malformed UTF-8, so bad sequences are replaced first and any typed text
  // yields a seed.
  std::string valid = utf8::replace_invalid(text);
  utf8::utf8to16(valid.begin(), valid.end(), std::back_inserter(units));
  constexpr uint32_t kStart = 5381;
  constexpr uint32_t kMix = 1566083941;
  uint32_t h1 = kStart;
  uint32_t h2 = kStart;
  // Even units feed h1 and odd units h2, up to the end or a zero unit. For "a", h1 becomes (5381 *
  // 33) ^ 97 = 177604, h2 stays 5381, and the result is 372029373. Peers and runs agree on a
  // text's world only while this arithmetic stays the same.
  for (size_t i = 0; i < units.size() && units[i] != 0; i += 2) {
    h1 = ((h1 << 5) + h1) ^ units[i];
    if (i + 1 >= units.size() || units[i + 1] == 0) break;
    h2 = ((h2 << 5) + h2) ^ units[i + 1];
  }
  // The sum is unsigned so that overflow wraps instead of being undefined.
  return static_cast<int32_t>(h1 + h2 * kMix);
}

}  // namespace

void SteamLobby::OnCreate() {
  if (Instance && Instance.TryGet() != this) {
    GetObject().Destroy();
    return;
  }
  Instance = this;
  // A child object shares its parent's lifetime, so only a root is marked to outlive scene loads.
  if (GetObject().Parent() == nullptr) GetObject().DontDestroyOnLoad();
}

void SteamLobby::OnDestroy(engine::DestroyReason) {
  if (Instance.TryGet() == this) Instance.Reset();
}

void SteamLobby::StartLobby(uint64_t /*hostAccountId*/, GameLobby lobby) {
  currentLobby = std::move(lobby);
  ownAccountId = currentLobby.Id;
  engine::log::Info("initing lobby");
  // The table is refilled with free slots before the owner is seated, which is what gives the
  // owner slot 0.
  Server::clients.clear();
  for (int32_t slot = 0; slot < lobbySize; ++slot) Server::clients[slot] = std::make_shared<Client>(slot);
  steamIdToClientId.clear();
  if (startButton) startButton->SetActive(true);
  AddPlayerToLobby(currentLobby.Owner);
  started = false;
}

int32_t SteamLobby::FindAvailableLobbyId() const {
  for (int32_t slot = 0; slot < lobbySize; ++slot) {
    auto client = Server::ClientOf(slot);
    // A missing client counts as free too; AddPlayerToLobby creates one in that case.
    if (!client || !client->inLobby) return slot;
  }
  return kNoSlot;
}

void SteamLobby::AddPlayerToLobby(const GameFriend& member) {
  int32_t slot = FindAvailableLobbyId();
  if (slot == kNoSlot) return;
  engine::log::Info("Found available id in steam as: {}, steam name: {}", slot, member.Name);
  steamIdToClientId[member.Id] = slot;
  auto& client = Server::clients[slot];
  if (!client) client = std::make_shared<Client>(slot);
  client->inLobby = true;
  client->player = std::make_shared<Player>(slot, member.Name, kMemberColour, member.Id);
  engine::log::Info("finished adding player");
}

void SteamLobby::RemovePlayerFromLobby(const GameFriend& member) {
  auto seat = steamIdToClientId.find(member.Id);
  // A member who found the lobby full has no map entry, so its departure changes nothing.
  if (seat == steamIdToClientId.end()) return;
  int32_t slot = seat->second;
  // The slot is emptied before the calls below, so they work on a table without the leaver.
  Server::clients[slot] = std::make_shared<Client>(slot);
  steamIdToClientId.erase(seat);
  if (started && GameManager::instance) {
    ServerSend::DisconnectPlayer(slot);
    ServerHandle::SendPlayersIntoGameWhenReady();
  }
}

void SteamLobby::CloseLobby() {
  // currentLobby and ownAccountId keep their values until the next StartLobby.
  steamIdToClientId.clear();
  if (startButton) startButton->SetActive(false);
  started = false;
}

GameSettings::Multiplayer SteamLobby::MultiplayerOfLobby() const {
  return currentLobby.MemberCount() > 1 ? GameSettings::Multiplayer::On : GameSettings::Multiplayer::Off;
}

int32_t SteamLobby::SeedFromText(const std::string& text, int32_t randomSeed) {
  if (text.empty()) return randomSeed;
  if (auto number = ParseSeed(text)) return *number;
  return HashSeed(text);
}

int32_t SteamLobby::FindSeed() const {
  int32_t random = 0;
  // A number is drawn just for an empty text, so a typed seed leaves the global random sequence
  // untouched.
  if (choices.seedText.empty()) {
    random = engine::Random::Global().Range(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  }
  return SeedFromText(choices.seedText, random);
}

GameSettings SteamLobby::MakeSettings() const {
  // The constructor needs a full set of values; four are overwritten below, while the seed and the
  // Short length stand.
  GameSettings settings(FindSeed(), GameSettings::GameMode::Survival, GameSettings::FriendlyFire::Off,
                        GameSettings::Difficulty::Normal, GameSettings::GameLength::Short,
                        GameSettings::Multiplayer::On);
  settings.difficulty = choices.difficulty;
  settings.friendlyFire = choices.friendlyFire;
  settings.gameMode = choices.gameMode;
  settings.multiplayer = MultiplayerOfLobby();
  // This must follow the copy of the choices: Versus turns friendly fire on even when the screen
  // says Off.
  if (settings.gameMode == GameSettings::GameMode::Versus) settings.friendlyFire = GameSettings::FriendlyFire::On;
  return settings;
}

void SteamLobby::StartGame(bool isLoad) {
  auto* runs = PlayerDataManager::ins.TryGet();
  // Checked before the ad, the reports and the packets, so a refused continue leaves no
  // half-started match.
  if (isLoad && (runs == nullptr || !runs->loadData)) throw std::logic_error("no saved run to continue");
  AdMgrHelper::ShowAD(ConfigDyncmicClient::ins.EnableADStartGame);
  if (!ServerGameConfig::ins().mRemoteMode) LoginHelper::ins().SendLocalGameState(kLocalGameRunning);
  engine::log::Info("starting lobby");
  // Built once, outside the loop: MakeSettings may draw a random seed, and a call per player would
  // send each one a different world.
  GameSettings settings = isLoad ? runs->MakeSettings() : MakeSettings();
  // A continued run is as multiplayer as the lobby that continues it, or a pause would freeze the others.
  if (isLoad) settings.multiplayer = MultiplayerOfLobby();
  Reporter::Event(ServerGameConfig::ins().mEvent + (isLoad ? "LoadGame" : "EnterGame"), settings.EventLabel("Enter_"));

  // The host's own start packet is handled inside the loop below, and its handler already needs to know that
  // this peer hosts the match.
  LocalClient::serverOwner = true;
  LocalClient::serverHost = ownAccountId;
  for (int32_t slot : Server::SlotIds()) {
    auto player = Server::PlayerOf(slot);
    // Free slots have no player and get no packet.
    if (!player) continue;
    engine::log::Info("sending start game");
    ServerSend::StartGame(player->id, settings);
  }
  started = true;
  engine::log::Info("Starting game done");
}

}  // namespace borl
