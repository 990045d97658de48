// The three adapters of the KS network over its one bridge class. Loading is wholly the phone's side: a load
// only spends the adapter's budget, and readiness is asked of the bridge at every query, by one method that
// all three share.
#pragma once

#include "ads/CADManager.h"

namespace borl {

BORL_AD_ADAPTER(KSRewardADMgr)
BORL_AD_ADAPTER(KSInterstitialADMgr)
BORL_AD_ADAPTER(KSFullScreenADMgr)

}  // namespace borl
