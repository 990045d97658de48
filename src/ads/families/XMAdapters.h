// The seven adapters of the XM network over its one bridge class, one per format. The phone's side loads and
// shows in one call, made when the adapter is asked to show; before that an adapter counts as ready as soon as
// it was asked to load with attempts left, and it never asks the bridge whether an ad is cached.
#pragma once

#include "ads/CADManager.h"

namespace borl {

BORL_AD_ADAPTER(XMBannerADMgr)
BORL_AD_ADAPTER(XMSplashADMgr)
BORL_AD_ADAPTER(XMNativeADMgr)
BORL_AD_ADAPTER(XMInterstitialADMgr)
BORL_AD_ADAPTER(XMFullScreenADMgr)
BORL_AD_ADAPTER(XMHalfInterADMgr)

/// The rewarded video also traces its load requests.
class XMVideoADMgr : public CADManager<XMVideoADMgr> {
 public:
  static const AdAdapterRow& Row();
  void ADLoad(const std::string& userId, bool useCount) override;
};

}  // namespace borl
