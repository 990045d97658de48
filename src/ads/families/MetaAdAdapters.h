// The four adapters of the MetaAd network over its one bridge class. Every one asks the cache before it shows
// and loads instead when nothing is ready; only the rewarded video reports a completion and earns a reward, and
// the full-screen adapter reports skips as their own event.
#pragma once

#include "ads/CADManager.h"

namespace borl {

BORL_AD_ADAPTER(MetaAdInterstitialMgr)
BORL_AD_ADAPTER(MetaAdVideoADMgr)
BORL_AD_ADAPTER(MetaAdBannerMgr)
BORL_AD_ADAPTER(MetaAdFullscreenMgr)

}  // namespace borl
