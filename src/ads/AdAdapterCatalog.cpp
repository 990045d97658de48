/*
 * Holds one fixed table of adapter classes and answers each lookup from it by linear search. An
 * entry is a pair of function pointers, so a search only reads rows; the adapter itself is asked
 * for when a caller invokes the entry's `instance`. A class that is not in the table can be found
 * neither by name nor by type.
 */
#include "ads/AdAdapterCatalog.h"

#include <algorithm>
#include <array>

#include "ads/families/ADUnionAdapters.h"
#include "ads/families/CSJAdapters.h"
#include "ads/families/GDTAdapters.h"
#include "ads/families/KSAdapters.h"
#include "ads/families/LGAdapters.h"
#include "ads/families/MetaAdAdapters.h"
#include "ads/families/MomoAdapters.h"
#include "ads/families/UnsupportedAdapters.h"
#include "ads/families/XMAdapters.h"

namespace borl {

namespace {

// The lambda captures nothing and so converts to a plain function pointer, which lets the table be
// built at compile time without making an adapter.
template <class T>
constexpr AdAdapterEntry Entry() {
  return {&T::Row, []() -> AdAdapter& { return T::Instance(); }};
}

// By type, the first class of a type serves it: the banner before the network's start-up adapter.
constexpr std::array kEntries = {
    Entry<GADReward>(),
    Entry<GADInterstitial>(),
    Entry<GADBanner>(),
    Entry<LGRewardADMgr>(),
    Entry<LGFullscreenADMgr>(),
    Entry<FBReward>(),
    Entry<FBInterstitial>(),
    Entry<FBBanner>(),
    Entry<CSJRewardADMgr>(),
    Entry<CSJFullscreenADMgr>(),
    Entry<CSJBannerADMgr>(),
    Entry<CSJInterstitialADMgr>(),
    Entry<CSJNewInterstitialADMgr>(),
    Entry<ADUnionInterstitialADMgr>(),
    Entry<ADUnionVideoADMgr>(),
    Entry<ADUnionBannerADMgr>(),
    Entry<ADUnionInitSDKMgr>(),
    Entry<ADUnionFullScreenADMgr>(),
    Entry<IronSourceInterstitialADMgr>(),
    Entry<IronSourceVideoADMgr>(),
    Entry<GDTRewardADMgr>(),
    Entry<GDTInterADMgr>(),
    Entry<GDTBannerADMgr>(),
    Entry<GDTFullScreenADMgr>(),
    Entry<MetaAdInterstitialMgr>(),
    Entry<MetaAdVideoADMgr>(),
    Entry<MetaAdBannerMgr>(),
    Entry<MetaAdFullscreenMgr>(),
    Entry<KSRewardADMgr>(),
    Entry<KSInterstitialADMgr>(),
    Entry<KSFullScreenADMgr>(),
    Entry<MomoAdInterstitialMgr>(),
    Entry<MomoAdVideoADMgr>(),
    Entry<MomoAdBannerMgr>(),
    Entry<XMBannerADMgr>(),
    Entry<XMVideoADMgr>(),
    Entry<XMSplashADMgr>(),
    Entry<XMNativeADMgr>(),
    Entry<XMInterstitialADMgr>(),
    Entry<XMFullScreenADMgr>(),
    Entry<XMHalfInterADMgr>(),
};

// The types that InitSDKByType makes without configuration.
constexpr std::array kByType = {201, 202, 401, 402, 403, 404, 405, 501, 502, 503, 504, 701, 702, 703, 803, 1003};

}  // namespace

std::span<const AdAdapterEntry> AdAdapterCatalog::All() {
  return kEntries;
}

// The match is exact, including case; an unknown name gives nullptr.
const AdAdapterEntry* AdAdapterCatalog::ByName(std::string_view className) {
  for (const AdAdapterEntry& entry : kEntries) {
    if (entry.row().className == className) return &entry;
  }
  return nullptr;
}

// Takes the first match, so moving an entry in the table can change which class serves a shared
// type.
const AdAdapterEntry* AdAdapterCatalog::OfType(EADSDKType type) {
  for (const AdAdapterEntry& entry : kEntries) {
    if (entry.row().type == type) return &entry;
  }
  return nullptr;
}

// kByType is a filter in front of OfType: 803 is listed and goes on to the table, while 801 is not
// and gives nullptr without a search.
const AdAdapterEntry* AdAdapterCatalog::ByType(EADSDKType type) {
  if (std::ranges::find(kByType, static_cast<int>(type)) == kByType.end()) return nullptr;
  return OfType(type);
}

}  // namespace borl
