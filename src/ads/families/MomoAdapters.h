// The three adapters of the Momo network over its one bridge class. Each asks the cache before it shows and
// loads instead when nothing is ready; the adapters carry a built-in app id (a launch setting), and the
// rewarded video also a built-in placement.
#pragma once

#include "ads/CADManager.h"

namespace borl {

BORL_AD_ADAPTER(MomoAdBannerMgr)
BORL_AD_ADAPTER(MomoAdInterstitialMgr)
BORL_AD_ADAPTER(MomoAdVideoADMgr)

}  // namespace borl
