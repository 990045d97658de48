// What the game asks of the desktop platform's client: the player's account, lobbies, peer sessions, rich
// presence and statistics. A call that cannot be done throws; SteamManager catches and logs every failure. The
// asynchronous results and the lobby events arrive while RunCallbacks runs, on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace borl {

class PlatformClient {
 public:
  enum class LobbyKind { Public, FriendsOnly };

  /// The lobby events; each handler is optional.
  struct Events {
    std::function<void()> gameServerCreated;
    std::function<void(int32_t result, uint64_t lobby)> lobbyCreated;
    std::function<void(uint64_t lobby)> lobbyEntered;
    std::function<void(uint64_t lobby, uint64_t member)> memberJoined;
    std::function<void(uint64_t lobby, uint64_t member, const std::string& text)> chatMessage;
    std::function<void(uint64_t lobby, uint64_t member)> memberLeft;
    std::function<void(uint64_t lobby, uint64_t member)> memberDisconnected;
    std::function<void(uint64_t lobby, uint64_t member)> joinRequested;
  };

  virtual ~PlatformClient() = default;

  virtual void Init(uint32_t appId) = 0;
  virtual bool IsValid() const = 0;
  virtual void Shutdown() = 0;
  virtual void RunCallbacks() = 0;

  virtual std::string Name() const = 0;
  virtual uint64_t AccountId() const = 0;

  /// `done` gets the new lobby, or none.
  virtual void CreateLobby(int32_t maxMembers, std::function<void(std::optional<uint64_t>)> done) = 0;
  virtual void SetLobbyKind(uint64_t lobby, LobbyKind kind) = 0;
  virtual void SetJoinable(uint64_t lobby, bool joinable) = 0;
  virtual void SetLobbyData(uint64_t lobby, const std::string& key, const std::string& value) = 0;
  virtual std::string GetLobbyData(uint64_t lobby, const std::string& key) const = 0;
  /// `done` gets whether the join succeeded.
  virtual void JoinLobby(uint64_t lobby, std::function<void(bool)> done) = 0;
  virtual void LeaveLobby(uint64_t lobby) = 0;
  virtual uint64_t LobbyOwner(uint64_t lobby) const = 0;
  virtual int32_t MemberCount(uint64_t lobby) const = 0;
  virtual void SendChat(uint64_t lobby, const std::string& text) = 0;
  virtual void SetGameServer(uint64_t lobby, uint64_t account) = 0;
  virtual void AcceptSession(uint64_t account) = 0;
  virtual void CloseSession(uint64_t account) = 0;
  virtual void SetRichPresence(const std::string& key, const std::string& value) = 0;
  virtual void OpenInviteOverlay(uint64_t lobby) = 0;
  /// The player's own statistics; `done` gets whether they came.
  virtual void RequestUserStats(std::function<void(bool)> done) = 0;
  /// Every player's statistics summed over the last `days` days; `done` gets whether they came.
  virtual void RequestGlobalStats(int32_t days, std::function<void(bool)> done) = 0;

  Events events;
};

}  // namespace borl
