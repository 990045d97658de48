// Markers that carry no behaviour of their own: MeleeAttack tags an attack effect as a melee blow, and
// MainController records on the match's root whether this peer hosts and which stage of the game it is in.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

namespace borl {

class MeleeAttack : public engine::Component {};

class MainController : public engine::Component {
 public:
  enum class MainState : int32_t { None = 0, Lobby = 1, Loading = 2, Playing = 3, EndScreen = 4 };

  bool isHost = false;
  MainState state = MainState::None;
};

}  // namespace borl
