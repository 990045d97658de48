// The five adapters of the CSJ network, one per format, all over the one bridge class of the phone's side.
#pragma once

#include "ads/CADManager.h"

namespace borl {

#define BORL_CSJ_ADAPTER(Name)                   \
  class Name : public CADManager<Name> {         \
   public:                                       \
    static constexpr bool kRenamesObject = true; \
    static const AdAdapterRow& Row();            \
  };

BORL_CSJ_ADAPTER(CSJRewardADMgr)
BORL_CSJ_ADAPTER(CSJFullscreenADMgr)
BORL_CSJ_ADAPTER(CSJBannerADMgr)
BORL_CSJ_ADAPTER(CSJInterstitialADMgr)
BORL_CSJ_ADAPTER(CSJNewInterstitialADMgr)

#undef BORL_CSJ_ADAPTER

}  // namespace borl
