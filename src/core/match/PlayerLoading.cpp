/*
 * Writes a player's name and status text into one row's labels, leaving out a label that is unset.
 */
#include "core/match/PlayerLoading.h"

namespace borl {

void PlayerLoading::SetStatus(const std::string& playerName, const std::string& statusText) {
  if (name) name->text = playerName;
  ChangeStatus(statusText);
}

void PlayerLoading::ChangeStatus(const std::string& statusText) {
  if (status) status->text = statusText;
}

}  // namespace borl
