// The four adapters of the GDT network over its one bridge class. Their objects keep the name they were made
// with, which is the class name, and no close asks for a reward: the completion event is the only sign that a
// video was watched.
#pragma once

#include "ads/CADManager.h"

namespace borl {

BORL_AD_ADAPTER(GDTRewardADMgr)
BORL_AD_ADAPTER(GDTInterADMgr)
BORL_AD_ADAPTER(GDTBannerADMgr)
BORL_AD_ADAPTER(GDTFullScreenADMgr)

}  // namespace borl
