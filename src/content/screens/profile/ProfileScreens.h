// The profile screens: the own card, another player's card, the head picker and the lobby's profile panel.
#pragma once

#include "engine/scene/Object.h"

namespace borl {
class UIMenuMyPlayerCard;
class UIMenuOtherPlayerCard;
class UIMenuPlayerIconSetting;
class UIMenuPlayerInfo;
}  // namespace borl

namespace borl::content {

/// Each the hub's screen of its kind, authored inactive under `shakeRoot`.
UIMenuMyPlayerCard& BuildMyPlayerCardScreen(engine::Object& shakeRoot);
UIMenuOtherPlayerCard& BuildOtherPlayerCardScreen(engine::Object& shakeRoot);
UIMenuPlayerIconSetting& BuildPlayerIconSettingScreen(engine::Object& shakeRoot);
UIMenuPlayerInfo& BuildPlayerInfoScreen(engine::Object& shakeRoot);

}  // namespace borl::content
