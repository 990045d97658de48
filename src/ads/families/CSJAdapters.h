// The five adapters of the CSJ network, one per format, all over the one bridge class of the phone's side.
#pragma once

#include "ads/CADManager.h"

namespace borl {

BORL_AD_ADAPTER(CSJRewardADMgr)
BORL_AD_ADAPTER(CSJFullscreenADMgr)
BORL_AD_ADAPTER(CSJBannerADMgr)
BORL_AD_ADAPTER(CSJInterstitialADMgr)
BORL_AD_ADAPTER(CSJNewInterstitialADMgr)

}  // namespace borl
