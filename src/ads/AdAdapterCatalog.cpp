#include "ads/AdAdapterCatalog.h"

#include <algorithm>
#include <array>

#include "ads/families/CSJAdapters.h"

namespace borl {

namespace {

template <class T>
constexpr AdAdapterEntry Entry() {
  return {&T::Row, []() -> AdAdapter& { return T::Instance(); }};
}

constexpr std::array kEntries = {
    Entry<CSJRewardADMgr>(),       Entry<CSJFullscreenADMgr>(),      Entry<CSJBannerADMgr>(),
    Entry<CSJInterstitialADMgr>(), Entry<CSJNewInterstitialADMgr>(),
};

// The types that InitSDKByType makes without configuration.
constexpr std::array kByType = {201, 202, 401, 402, 403, 404, 405, 501, 502, 503, 504, 701, 702, 703, 803, 1003};

}  // namespace

std::span<const AdAdapterEntry> AdAdapterCatalog::All() {
  return kEntries;
}

const AdAdapterEntry* AdAdapterCatalog::ByName(std::string_view className) {
  for (const AdAdapterEntry& entry : kEntries) {
    if (entry.row().className == className) return &entry;
  }
  return nullptr;
}

const AdAdapterEntry* AdAdapterCatalog::ByType(EADSDKType type) {
  if (std::ranges::find(kByType, static_cast<int>(type)) == kByType.end()) return nullptr;
  const AdAdapterEntry* found = nullptr;  // the last class of a type wins, as in the registry
  for (const AdAdapterEntry& entry : kEntries) {
    if (entry.row().type == type) found = &entry;
  }
  return found;
}

}  // namespace borl
