// The two adapters of the LG network over its one bridge class. They carry built-in ids (launch settings), so
// they work without ids from the ad configuration; their load and show failures reach the caller, and a show
// leaves a pending completion alone, which the close pays out. A skip counts as a completion.
#pragma once

#include "ads/CADManager.h"

namespace borl {

BORL_AD_ADAPTER(LGRewardADMgr)
BORL_AD_ADAPTER(LGFullscreenADMgr)

}  // namespace borl
