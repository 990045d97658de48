/*
 * Turns the typed text into a lobby id and hands it to the platform, or shows the not-found
 * message when the field is missing or its text is no id.
 */
#include "ui/lan/JoinLobbyBtn.h"

#include <charconv>

#include "engine/ui/TextField.h"
#include "net/lobby/SteamManager.h"
#include "ui/hud/HudMessages.h"

namespace borl {

std::optional<uint64_t> JoinLobbyBtn::ParseLobbyId(std::string_view text) {
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first non-digit, so "12a" leaves ptr short of the end and is refused.
  // A sign, a leading space or a number above 64 bits is refused too.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

void JoinLobbyBtn::JoinLobby() {
  auto* field = inputField.TryGet();
  auto lobby = field ? ParseLobbyId(field->Value()) : std::nullopt;
  if (!lobby) {
    if (auto* status = StatusMessage::Instance.TryGet()) status->DisplayMessage(SteamManager::kLobbyNotFound);
    return;
  }
  if (auto* platform = SteamManager::Instance.TryGet()) platform->JoinLobby(*lobby);
}

}  // namespace borl
