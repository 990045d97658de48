/*
 * Clears the lock when shown; an icon without a lock mark works too.
 */
#include "ui/widgets/PlayerIcon.h"

namespace borl {

void PlayerIcon::OnEnable() {
  if (lockCircle) lockCircle->SetActive(false);
  isLocked = false;
}

}  // namespace borl
