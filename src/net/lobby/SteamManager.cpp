/*
 * Connects the game to the platform client and keeps the state of the current platform lobby.
 * OnCreate makes and initialises the client, OnStart attaches the lobby handlers, and OnUpdate
 * pumps the callbacks that deliver events and asynchronous results. Creating, joining and leaving
 * a lobby all work through currentLobby and the stored owner accounts, which the event handlers
 * also read and write. Platform calls run inside Guard or a try block, so a failure becomes a log
 * line and a false result. CleanUp leaves the lobby and shuts the client down once, whichever
 * ending comes first.
 */
#include "net/lobby/SteamManager.h"

#include <exception>
#include <stdexcept>

#include "core/config/DevConfig.h"
#include "core/match/GameManager.h"
#include "engine/scene/Runtime.h"
#include "engine/system/Log.h"
#include "net/client/LocalClient.h"
#include "net/lobby/SteamLobby.h"
#include "ui/hud/HudMessages.h"
#include "ui/lobby/LobbyVisuals.h"

namespace borl {
namespace {

// Without a status display in the scene the message is dropped silently.
void ShowStatus(const std::string& message) {
  if (auto* status = StatusMessage::Instance.TryGet()) status->DisplayMessage(message);
}

/// Runs one platform call; a failure is logged with `failure` and goes no further.
template <typename Call>
bool Guard(const char* failure, Call&& call) {
  // Steps after a throwing call inside the same block are skipped, so work that must happen
  // regardless needs its own Guard. Exceptions not derived from std::exception still pass through.
  try {
    call();
    return true;
  } catch (const std::exception& e) {
    engine::log::Warn("{}: {}", failure, e.what());
    return false;
  }
}

}  // namespace

std::string SteamManager::AppVersion() {
  return DevConfig::ClientVersion;
}

PlatformClient& SteamManager::Need() {
  // Throwing makes a missing client look like any failed platform call, so callers must be inside
  // Guard or a try block.
  if (!client_) throw std::runtime_error("no platform client");
  return *client_;
}

void SteamManager::OnCreate() {
  if (Instance && Instance.TryGet() != this) {
    GetObject().Destroy();
    return;
  }
  // Set just on the instance that stays. A duplicate returns above with it unset, and the checks
  // in OnStart, OnUpdate and CleanUp then keep it from touching the platform.
  daRealOne = true;
  Instance = this;
  if (GetObject().Parent() == nullptr) GetObject().DontDestroyOnLoad();
  PlayerName.clear();
  if (clientFactory) client_ = clientFactory();
  connectedToSteam = Initialise();
  if (!connectedToSteam) playerSteamIdString = kNoSteamId;
}

bool SteamManager::Initialise() {
  // The account fields are written after the validity check, so a failed attempt leaves their
  // former values. The throw for an invalid client lands in the catch below like any other
  // failure.
  try {
    auto& client = Need();
    client.Init(gameAppId);
    if (!client.IsValid()) {
      engine::log::Warn("Steam client not valid");
      throw std::runtime_error("client not valid");
    }
    PlayerName = client.Name();
    PlayerSteamId = client.AccountId();
    playerSteamIdString = std::to_string(PlayerSteamId);
    activeUnrankedLobbies.clear();
    activeRankedLobbies.clear();
    engine::log::Info("Steam initialized: {}", PlayerName);
    return true;
  } catch (const std::exception& e) {
    engine::log::Warn("Error connecting to Steam: {} (app {})", e.what(), gameAppId);
    return false;
  }
}

bool SteamManager::TryToReconnectToSteam() {
  engine::log::Info("Attempting to reconnect to Steam");
  // Initialise rewrites the id string on success; restoring it keeps the string settled earlier,
  // while PlayerSteamId takes the new account.
  const std::string kept = playerSteamIdString;
  connectedToSteam = Initialise();
  playerSteamIdString = kept;
  return connectedToSteam;
}

void SteamManager::OnStart() {
  if (!daRealOne) return;
  // Handlers are attached here and fire from RunCallbacks in OnUpdate. Leaving and losing the
  // connection share one handler, and an accepted invitation joins with fromFriendsList set, which
  // keeps join failures off the screen.
  if (client_) {
    auto& events = client_->events;
    events.gameServerCreated = [] {};
    events.lobbyCreated = [this](int32_t result, uint64_t lobby) { OnLobbyCreated(result, lobby); };
    events.lobbyEntered = [this](uint64_t lobby) { OnLobbyEntered(lobby); };
    events.memberJoined = [this](uint64_t lobby, uint64_t member) { OnMemberJoined(lobby, member); };
    events.chatMessage = [this](uint64_t lobby, uint64_t member, const std::string& text) {
      OnChatMessage(lobby, member, text);
    };
    events.memberLeft = [this](uint64_t, uint64_t member) { OtherLobbyMemberLeft(member); };
    events.memberDisconnected = [this](uint64_t, uint64_t member) { OtherLobbyMemberLeft(member); };
    events.joinRequested = [this](uint64_t lobby, uint64_t) { JoinLobby(lobby, true); };
  }
  // Remembering the name now keeps the first OnUpdate from reporting the same scene again.
  sceneName_ = engine::Runtime::Current().SceneName();
  UpdateRichPresenceStatus(sceneName_);
}

void SteamManager::OnUpdate() {
  if (!daRealOne) return;
  // The manager outlives scene loads; a new scene name is a scene loaded.
  const std::string& scene = engine::Runtime::Current().SceneName();
  if (scene != sceneName_) {
    sceneName_ = scene;
    UpdateRichPresenceStatus(scene);
  }
  // An exception that escapes an event handler is also caught here, so it costs the rest of that
  // pump but not the frame.
  if (client_) Guard("Error running platform callbacks", [&] { client_->RunCallbacks(); });
}

void SteamManager::OnDisable() {
  CleanUp();
}
void SteamManager::OnApplicationQuit() {
  CleanUp();
}

void SteamManager::OnDestroy(engine::DestroyReason) {
  CleanUp();
  if (Instance.TryGet() == this) Instance.Reset();
}

void SteamManager::CleanUp() {
  // Disable, quit and destroy may all arrive for one shutdown; the flag lets the first do the work
  // and turns the later ones into no-ops.
  if (!daRealOne || applicationHasQuit) return;
  applicationHasQuit = true;
  // Without a client there is no platform lobby to leave, and the lobby screen goes with the run.
  if (!client_) return;
  // Leaving needs a working client, so it comes before Shutdown.
  leaveLobby();
  Guard("Error shutting the platform client down", [&] { client_->Shutdown(); });
}

void SteamManager::UpdateRichPresenceStatus(const std::string& sceneName) {
  if (!connectedToSteam) return;
  std::string value;
  // The first test is exact because "SillyScene2" also contains "SillyScene". Other scenes return
  // and keep the presence set before.
  if (sceneName == "SillyScene") {
    value = "#SillyScene";
  } else if (sceneName.find("SillyScene2") != std::string::npos) {
    value = "#SillyScene2";
  } else {
    return;
  }
  Guard("Error setting rich presence", [&] { Need().SetRichPresence("steam_display", value); });
}

void SteamManager::leaveLobby() {
  // An unknown owner is logged and the rest still happens.
  Guard("Steam lobby doesn't exist...", [&] {
    // The owner is asked while still in the lobby. Just the owner's peer clears its seating here;
    // a guest keeps its own.
    if (Need().LobbyOwner(currentLobby) == PlayerSteamId) {
      if (auto* lobby = SteamLobby::Instance.TryGet()) lobby->CloseLobby();
    }
  });
  // During a match the lobby screen is left alone.
  if (!GameManager::instance) {
    if (auto* visuals = LobbyVisuals::Instance.TryGet()) visuals->CloseLobby();
  }
  if (Guard("Error leaving current lobby", [&] { Need().LeaveLobby(currentLobby); })) {
    engine::log::Info("Lobby left successfully");
  }
  Guard("Error closing P2P session with opponent", [&] { Need().CloseSession(lobbyOwnerSteamId); });
  // Cleared last because the calls above need the id. With 0 stored, the same lobby can be joined
  // again, since JoinLobby refuses the current one.
  currentLobby = 0;
}

void SteamManager::JoinLobby(uint64_t lobby) {
  JoinLobby(lobby, false);
}

void SteamManager::JoinLobby(uint64_t lobby, bool fromFriendsList) {
  if (fromFriendsList) engine::log::Error("trying to join lobby");
  // Checked before leaveLobby, or a repeated request would throw the player out of the lobby it
  // asks for. Outside a lobby currentLobby is 0, so a request for lobby 0 is refused as well.
  if (lobby == currentLobby) {
    engine::log::Error("Attempted to join the same lobby twice...");
    return;
  }
  LocalClient::serverOwner = false;
  leaveLobby();
  // Captured by value, since the join result can arrive after this method has returned.
  auto fail = [fromFriendsList] {
    engine::log::Warn("failed to join lobby");
    if (!fromFriendsList) ShowStatus(kLobbyNotFound);
  };
  const bool asked = Guard("failed to join lobby", [&] {
    Need().JoinLobby(lobby, [this, lobby, fromFriendsList, fail](bool ok) {
      if (!ok) {
        fail();
        return;
      }
      // Set on success alone. The old lobby was left before asking, so a failed join leaves the
      // player in none.
      currentLobby = lobby;
      LobbyPartnerDisconnected = false;
      // A failed owner lookup is logged on its own and does not undo the join.
      Guard("failed to join lobby", [&] {
        lobbyOwnerSteamId = Need().LobbyOwner(lobby);
        AcceptP2P(lobbyOwnerSteamId);
      });
      if (fromFriendsList) engine::log::Error("Join success");
    });
  });
  // Covers a request that threw at once; a join that the platform turns down is reported through
  // fail instead.
  if (!asked && !fromFriendsList) ShowStatus(kLobbyNotFound);
}

void SteamManager::CreateLobby(std::function<void(bool)> done) {
  MakeLobby(PlatformClient::LobbyKind::Public, true, std::move(done));
}

void SteamManager::CreateFriendLobby(std::function<void(bool)> done) {
  MakeLobby(PlatformClient::LobbyKind::FriendsOnly, false, std::move(done));
}

void SteamManager::MakeLobby(PlatformClient::LobbyKind kind, bool loud, std::function<void(bool)> done) {
  // One closure handles both the asynchronous result and a request that could not be made, so
  // `done` hears of either.
  auto finish = [this, kind, loud, done](std::optional<uint64_t> made) {
    bool ok = false;
    if (made) {
      ok = Guard("Failed to create multiplayer lobby", [&] {
        LobbyPartnerDisconnected = false;
        hostedMultiplayerLobby = *made;
        auto& client = Need();
        client.SetLobbyKind(*made, kind);
        client.SetJoinable(*made, true);
        client.SetLobbyData(*made, "Version", AppVersion());
        // Assigned last: if a setup call above throws, currentLobby keeps its former value and the
        // result is false.
        currentLobby = *made;
      });
    } else {
      engine::log::Warn("Lobby created but not correctly instantiated");
    }
    if (!ok) {
      engine::log::Warn("Failed to create multiplayer lobby");
      // A public lobby explains the failure on screen and tries to reconnect; a friends-only lobby
      // logs it and leaves the rest to `done`.
      if (loud) {
        ShowStatus(
            "Failed to connect to Steam, can't start a lobby. \n<size=72%><i>Make sure you have an internet "
            "connection on a valid steam account");
        TryToReconnectToSteam();
      }
    }
    if (done) done(ok);
  };
  if (!Guard("Failed to create multiplayer lobby", [&] { Need().CreateLobby(kLobbyMembers, finish); })) {
    finish(std::nullopt);
  }
}

void SteamManager::AcceptP2P(uint64_t account) {
  Guard("Error accepting P2P session", [&] { Need().AcceptSession(account); });
}

void SteamManager::OpenFriendOverlayForGameInvite() {
  Guard("Error opening the invite overlay", [&] { Need().OpenInviteOverlay(currentLobby); });
}

void SteamManager::OnLobbyCreated(int32_t result, uint64_t lobby) {
  engine::log::Error("lobbyu created opkay");
  LobbyPartnerDisconnected = false;
  if (result != kResultOk) engine::log::Warn("lobby creation result not ok: {}", result);
  // The creator is the owner, so no lookup is needed.
  lobbyOwnerSteamId = PlayerSteamId;
  Guard("Error setting the lobby version", [&] {
    auto& client = Need();
    client.SetLobbyData(lobby, "Version", AppVersion());
    engine::log::Info("on version: {}", client.GetLobbyData(lobby, "Version"));
  });
}

void SteamManager::OnLobbyEntered(uint64_t lobby) {
  Guard("Error entering lobby", [&] {
    auto& client = Need();
    const int32_t members = client.MemberCount(lobby);
    // This leaves the entered lobby directly, without leaveLobby, so currentLobby and the lobby
    // screen stay untouched.
    if (members <= 0) {
      client.LeaveLobby(lobby);
      return;
    }
    const std::string version = client.GetLobbyData(lobby, "Version");
    // The strings must match exactly: "1.2" and "1.2.0" count as different, and a lobby without a
    // version is refused too. The check precedes any contact with the owner.
    if (version != AppVersion()) {
      ShowStatus("You're on version " + AppVersion() + ", but server is on " + version +
                 ". Update your game on Steam to play.\n<size=60%>If there is no update button, right click on the "
                 "game > manage > uninstall, then install again");
      leaveLobby();
      return;
    }
    // This holds for the lobby's creator as well; SteamLobby::StartGame sets the flag when the
    // match starts.
    LocalClient::serverOwner = false;
    // Stored once on entry, so OtherLobbyMemberLeft can still recognise the host after the
    // platform has passed ownership to someone else.
    originalLobbyOwnerId = client.LobbyOwner(lobby);
    // A player alone in the lobby has nobody to greet. Otherwise the chat line prompts
    // OnChatMessage on the other peers.
    if (members > 1) {
      AcceptP2P(originalLobbyOwnerId);
      client.SendChat(lobby, "incoming player info");
    }
  });
}

void SteamManager::OnMemberJoined(uint64_t lobby, uint64_t member) {
  engine::log::Info("someone else joined lobby");
  // This peer's own arrival is handled by OnLobbyEntered.
  if (member == PlayerSteamId) return;
  lobbyPartner = member;
  Guard("Error seating the new member", [&] {
    lobbyOwnerSteamId = Need().LobbyOwner(lobby);
    AcceptP2P(lobbyOwnerSteamId);
  });
  LobbyPartnerDisconnected = false;
}

void SteamManager::OnChatMessage(uint64_t lobby, uint64_t member, const std::string& text) {
  // The text is just logged; whatever another member writes triggers the call below, while this
  // peer's own lines are skipped.
  if (member == PlayerSteamId) return;
  engine::log::Info("incoming chat message: {}", text);
  Guard("Error setting the lobby's game server", [&] { Need().SetGameServer(lobby, PlayerSteamId); });
}

void SteamManager::OtherLobbyMemberLeft(uint64_t member) {
  if (member == PlayerSteamId) return;
  engine::log::Error("someone is leaving lobby");
  LobbyPartnerDisconnected = true;
  Guard("Unable to update disconnected player nameplate / process disconnect cleanly",
        [&] { Need().CloseSession(member); });
  if (PlayerSteamId == originalLobbyOwnerId) engine::log::Error("player left sucess");
  // A guest's departure closes its session and the lobby goes on. When the host leaves, this peer
  // leaves too, and a running match ends last, so leaveLobby still sees it and spares the lobby
  // screen.
  if (member == originalLobbyOwnerId) {
    leaveLobby();
    ShowStatus("Server host left the lobby...");
    if (auto* match = GameManager::instance.TryGet()) match->LeaveGame(false);
  }
}

}  // namespace borl
