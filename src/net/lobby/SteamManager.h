// The game's link to the desktop platform's client: the player's platform name and account, the platform lobby
// this player is in, its peer sessions and the rich presence. The client sits behind PlatformClient and is made
// by `clientFactory`; the game ships without one, so play fails to connect at creation and stays unconnected for
// the run: its platform calls fail, are logged, and the manager goes on, so leaving a lobby still closes the
// lobby screen and forgets the lobby.
//
// One instance lives for the whole run; a second one removes itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "net/lobby/PlatformClient.h"

namespace borl {

class SteamManager : public engine::Component {
 public:
  static inline engine::Ref<SteamManager> Instance;
  static constexpr const char* kNoSteamId = "NoSteamId";
  static constexpr int32_t kLobbyMembers = 8;
  static constexpr int32_t kResultOk = 1;
  static constexpr const char* kLobbyNotFound = "Couldn't find lobby. Make sure it's a valid lobbyID from someone";

  /// The platform application id given at initialisation.
  static inline uint32_t gameAppId = 0;
  /// Makes the platform client; empty (no client) in the shipped game.
  static inline std::function<std::unique_ptr<PlatformClient>()> clientFactory;

  bool connectedToSteam = false;
  std::string playerSteamIdString = kNoSteamId;
  std::string PlayerName;
  uint64_t PlayerSteamId = 0;
  /// The last member who joined.
  uint64_t lobbyPartner = 0;
  std::vector<uint64_t> activeUnrankedLobbies;
  std::vector<uint64_t> activeRankedLobbies;
  /// The platform lobby this player is in; 0 for none.
  uint64_t currentLobby = 0;
  uint64_t hostedMultiplayerLobby = 0;
  uint64_t originalLobbyOwnerId = 0;
  uint64_t lobbyOwnerSteamId = 0;
  bool LobbyPartnerDisconnected = false;
  bool applicationHasQuit = false;
  bool daRealOne = false;

  bool ConnectedToSteam() const { return connectedToSteam; }
  /// Leaves the current platform lobby: its seating closes when this player owns it, the lobby screen closes
  /// when no match is running, and the lobby is forgotten. Platform failures are logged and go no further.
  void leaveLobby();
  /// Leaves the current lobby and joins `lobby`; the same lobby twice is refused.
  void JoinLobby(uint64_t lobby);
  /// Creates a public lobby for 8 and makes it current; `done` gets whether it came.
  void CreateLobby(std::function<void(bool)> done = {});
  /// The same with a friends-only lobby, quietly on failure.
  void CreateFriendLobby(std::function<void(bool)> done = {});
  void StartLobby() { CreateLobby(); }
  void StopLobby() { leaveLobby(); }
  bool TryToReconnectToSteam();
  void AcceptP2P(uint64_t account);
  void OpenFriendOverlayForGameInvite();
  void UpdateRichPresenceStatus(const std::string& sceneName);
  void OtherLobbyMemberLeft(uint64_t member);

  /// The platform client, when there is one.
  PlatformClient* Client() { return client_.get(); }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;
  void OnDestroy(engine::DestroyReason reason) override;
  void OnApplicationQuit() override;

 private:
  /// Connects to the platform client; false, with the reason logged, when it fails.
  bool Initialise();
  void CleanUp();
  void JoinLobby(uint64_t lobby, bool fromFriendsList);
  void MakeLobby(PlatformClient::LobbyKind kind, bool loud, std::function<void(bool)> done);
  void OnLobbyCreated(int32_t result, uint64_t lobby);
  void OnLobbyEntered(uint64_t lobby);
  void OnMemberJoined(uint64_t lobby, uint64_t member);
  void OnChatMessage(uint64_t lobby, uint64_t member, const std::string& text);
  /// The platform client, or an exception when there is none.
  PlatformClient& Need();
  static std::string AppVersion();

  std::unique_ptr<PlatformClient> client_;
  std::string sceneName_;
};

}  // namespace borl
