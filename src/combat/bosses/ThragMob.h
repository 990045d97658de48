// Thrag's body: an ordinary mob that keeps squarely facing its target while it throws, so its sword waves and
// its thrown sword leave towards the player it aims at.
#pragma once

#include "combat/mobs/Mob.h"

namespace borl {

class ThragMob : public Mob {
 public:
  void ExtraUpdate() override;
};

}  // namespace borl
