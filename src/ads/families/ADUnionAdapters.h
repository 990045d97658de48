// The five adapters of the ADUnion network over its one bridge class: four formats and one that only starts
// the network's SDK and answers for the banner's type. The rewarded video, full-screen and interstitial ask the
// cache before they show and load instead when nothing is ready; the banner shows without asking.
#pragma once

#include "ads/CADManager.h"

namespace borl {

BORL_AD_ADAPTER(ADUnionInterstitialADMgr)
BORL_AD_ADAPTER(ADUnionVideoADMgr)
BORL_AD_ADAPTER(ADUnionBannerADMgr)
BORL_AD_ADAPTER(ADUnionFullScreenADMgr)
BORL_AD_ADAPTER(ADUnionInitSDKMgr)

}  // namespace borl
