// The templates of the island's shrines, the respawn totem and a dead player's grave, and what the match needs
// of them: the totem's panel on the HUD.
#pragma once

#include <string_view>

#include "world/WorldTemplate.h"

namespace borl::content {

/// "CombatShrine", "BossShrine", "GuardianShrine" or "RespawnTotem"; throws std::out_of_range for any other kind.
/// Each fills a root object with the model and its solid collider, and a child "Interact" with the trigger and the
/// interactable, which carries the shared id.
ObjectTemplate ShrineTemplate(std::string_view kind);
/// A grave with its label; the match hub sets its player, name, time and id.
ObjectTemplate GraveTemplate();

/// The respawn totem's panel on the match's HUD.
void BuildShrinesOfMatch();

}  // namespace borl::content
