// The respawn totem's panel: the price of a revive, a row with a revive button for each fallen team-mate, and
// its close button. Hidden until a player uses the totem.
#pragma once

namespace engine {
class Object;
}

namespace borl::content {

inline constexpr const char* kTotemTitle = "复活雕像";
inline constexpr const char* kTotemPriceLabel = "复活价格";
inline constexpr const char* kTotemReviveText = "复活";
inline constexpr const char* kTotemShortText = "金币不足";
inline constexpr const char* kTotemHint = "倒下的队友会出现在这里";

/// Builds the panel under `parent` (the HUD's screen root) with its RespawnTotemUI, hidden.
void MakeTotemScreen(engine::Object& parent);

}  // namespace borl::content
