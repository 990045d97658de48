/*
 * Turns ad configuration into registered adapters and drives them. The adapters sit in a static
 * registry keyed by type, while mAllADType, filled here from the JSON configuration or a list of
 * numbers, gives the order in which shows and cache checks walk them. Configuration comes first:
 * until mHasInitSDK is set, ADLoad and ADShowBase do nothing and HasCached reports false. A show
 * request tries adapters holding a cached ad, starts loads for the others of that style, and
 * leaves one retry with ADMgrListener.
 */
#include "ads/ADMgr.h"

#include <charconv>
#include <stdexcept>

#include "ads/ADMgrListener.h"
#include "ads/AdAdapterCatalog.h"
#include "ads/AdMgrHelper.h"
#include "engine/system/JsonDocument.h"
#include "engine/system/Log.h"

namespace borl {

int AdEventList::Subscribe(Handler handler) {
  handlers_.emplace_back(next_, std::move(handler));
  return next_++;
}

void AdEventList::Unsubscribe(int id) {
  std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
}

void AdEventList::Raise(EADSDKType type, const std::string& msg) const {
  // Changes made during the raise therefore count from the next one: a handler removed midway is
  // still called this time.
  auto copy = handlers_;  // a handler may subscribe or unsubscribe
  for (const auto& [id, handler] : copy) handler(type, msg);
}

void ADMgr::OnStart() {
  OnADComplete.Subscribe([this](EADSDKType type, const std::string&) { LoadAD(type, DEFAULT_USER, false); });
  OnADLoadFail.Subscribe([this](EADSDKType type, const std::string&) { LoadAD(type, DEFAULT_USER, true); });
  AdMgrHelper::Init();
}

// Registering a type again swaps its adapter but keeps its place in mAdMgrOrder, so the order
// never holds a type twice. The adapter is only pointed to and must outlive its entry.
void ADMgr::Register(EADSDKType type, IADManager& adapter) {
  if (!mAdMgrDic.contains(type)) mAdMgrOrder.push_back(type);
  mAdMgrDic[type] = ADMgrInfo{&adapter};
}

IADManager* ADMgr::Find(EADSDKType type) {
  auto it = mAdMgrDic.find(type);
  return it == mAdMgrDic.end() ? nullptr : it->second._adMgr;
}

void ADMgr::ResetRun() {
  mAdMgrDic.clear();
  mAdMgrOrder.clear();
  mHasInitSDK = false;
  id_gen = 1;
}

// The flag is set only after the whole configuration went through. Empty text or an exception
// leaves it unset, so a later call can try again.
void ADMgr::InitSDK(const std::string& jsonConfig) {
  if (!mHasInitSDK && InitSDKByJsonConfig(jsonConfig)) mHasInitSDK = true;
}

bool ADMgr::InitSDKByJsonConfig(const std::string& jsonConfig) {
  if (jsonConfig.empty()) return false;
  engine::JsonDocument document = engine::JsonDocument::Parse(jsonConfig);
  engine::JsonValue root = document.Root();
  if (!root.IsObject()) throw engine::JsonError("the ad configuration is not a JSON object");
  for (std::string_view key : root.Keys()) {
    const AdAdapterEntry* entry = AdAdapterCatalog::ByName(key);
    // An unknown name is skipped, whereas a known one with malformed settings throws.
    if (!entry) continue;
    engine::JsonValue settings = *root.Find(key);
    if (!settings.IsObject()) throw engine::JsonError(fmt::format("the ad entry {} is not an object", key));
    // One adapter per class: an adapter that already exists is configured, never a second one made.
    AdAdapter& adapter = entry->instance();
    // The ids are handed over before InitSDK runs on the adapter. A whole number such as 123 is
    // passed on as the text "123".
    for (std::string_view setter : settings.Keys()) {
      engine::JsonValue value = *settings.Find(setter);
      std::string text;
      if (auto s = value.GetString()) {
        text = *s;
      } else if (auto n = value.GetInteger()) {
        text = std::to_string(*n);
      } else {
        throw engine::JsonError(fmt::format("the ad entry {}.{} is neither a text nor a whole number", key, setter));
      }
      if (setter == "SetAPPKEY") {
        adapter.SetAPPKEY(text);
      } else if (setter == "SetPOSID") {
        adapter.SetPOSID(text);
      } else {
        throw engine::JsonError(fmt::format("the ad entry {} names no setter {}", key, setter));
      }
    }
    adapter.InitSDK();
    Register(adapter.SDKType(), adapter);
    mAllADType.push_back(static_cast<int>(adapter.SDKType()));
  }
  return true;
}

void ADMgr::InitSDKByType(int sdkType) {
  const AdAdapterEntry* entry = AdAdapterCatalog::ByType(static_cast<EADSDKType>(sdkType));
  if (!entry) {
    engine::log::Info("other ad sdk");
    return;
  }
  AdAdapter& adapter = entry->instance();
  adapter.InitSDK();
  Register(static_cast<EADSDKType>(sdkType), adapter);
}

// Appends comma-separated numbers to mAllADType: "3,12" adds 3 and 12. Spaces and empty items
// throw, so "3," fails on its second item, with the 3 already added.
bool ADMgr::ParseConfig(const std::string& config) {
  if (config.empty()) return false;
  std::string_view rest = config;
  while (true) {
    size_t comma = rest.find(',');
    std::string_view item = rest.substr(0, comma);
    int value = 0;
    auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
    if (error != std::errc() || end != item.data() + item.size() || item.empty()) {
      throw std::invalid_argument(fmt::format("the ad list entry \"{}\" is not a number", item));
    }
    mAllADType.push_back(value);
    if (comma == std::string_view::npos) return true;
    rest.remove_prefix(comma + 1);
  }
}

void ADMgr::LoadAD(EADSDKType sdkType, const std::string& userId, bool useCount) {
  if (IADManager* adapter = Find(sdkType)) adapter->ADLoad(userId, useCount);
}

void ADMgr::LoadAD(EADSDKType sdkType) {
  // Incremented before use, so from the initial 1 the first user id is "2".
  ++id_gen;
  LoadAD(sdkType, std::to_string(id_gen), false);
}

void ADMgr::LoadADAutoAll() {
  for (EADSDKType type : std::vector(mAdMgrOrder)) {
    ++id_gen;
    // Caught per adapter, so that one failing load does not keep the rest from loading.
    try {
      LoadAD(type, std::to_string(id_gen), false);
    } catch (const std::exception& e) {
      engine::log::Warn("ad load of {} failed: {}", static_cast<int>(type), e.what());
    }
  }
}

void ADMgr::LoadADBySDKType(EADSDKType type) {
  if (!HasCachedByType(type)) LoadAD(type, DEFAULT_USER, false);
}

void ADMgr::LoadADMultiply() {
  for (int type : std::vector(mAllADType)) LoadADBySDKType(static_cast<EADSDKType>(type));
}

void ADMgr::ADLoad(int sdkType) {
  if (!mHasInitSDK) return;
  if (sdkType == -1) {
    LoadADMultiply();
  } else {
    LoadADBySDKType(static_cast<EADSDKType>(sdkType));
  }
}

bool ADMgr::HasCahced(EADSDKType sdkType, EADStyle style) const {
  IADManager* adapter = Find(sdkType);
  if (!adapter) return false;
  // None matches every style here, which HasCachedByType relies on; TryGetOneAD instead finds
  // nothing for None.
  if (style != EADStyle::None && style != adapter->ADStyle()) return false;
  return adapter->HasCached();
}

bool ADMgr::HasCached(EADStyle adStyle) const {
  if (!mHasInitSDK) return false;
  for (int type : mAllADType) {
    if (HasCahced(static_cast<EADSDKType>(type), adStyle)) return true;
  }
  return false;
}

// The result points into the registry and is valid until its entry is removed, as ResetRun does.
const ADMgrInfo* ADMgr::TryGetOneAD(EADSDKType sdkType, EADStyle style) const {
  auto it = mAdMgrDic.find(sdkType);
  if (it == mAdMgrDic.end() || !it->second._adMgr || style == EADStyle::None) return nullptr;
  return it->second._adMgr->ADStyle() == style ? &it->second : nullptr;
}

EADStyle ADMgr::GetADStyle(EADSDKType sdkType) const {
  IADManager* adapter = Find(sdkType);
  return adapter ? adapter->ADStyle() : EADStyle::RewardVideo;
}

bool ADMgr::ShowADByADType(EADSDKType sdkType) {
  IADManager* adapter = Find(sdkType);
  return adapter && adapter->ADShow();
}

void ADMgr::ADForceClose(EADSDKType sdkType) {
  if (IADManager* adapter = Find(sdkType)) adapter->ADClose();
}

void ADMgr::ADShowBase(EADStyle style) {
  if (!mHasInitSDK) return;
  if (auto listener = ADMgrListener::Instance()) {
    // Registered before the first pass because a successful pass clears the callback; in the other
    // order a shown ad would be followed by a retry. The retry calls ShowPass directly and
    // registers nothing, so there is at most one.
    listener->Register([ref = engine::Ref<ADMgr>(this), style](bool isShow) {
      if (ref) ref->ShowPass(style, isShow);
    });
  }
  ShowPass(style, false);
}

// Stops at the first adapter that shows. One that declines passes the turn to the next, and one
// without a cached ad starts loading, which may make it ready for the retry. With isShow true the
// cache is not consulted.
void ADMgr::ShowPass(EADStyle style, bool isShow) {
  for (int value : std::vector(mAllADType)) {
    auto type = static_cast<EADSDKType>(value);
    if (!TryGetOneAD(type, style)) continue;
    if (isShow || HasCahced(type, style)) {
      if (ShowADByADType(type)) {
        if (auto listener = ADMgrListener::Instance()) listener->Clear();
        return;
      }
    } else {
      LoadADBySDKType(type);
    }
  }
}

void ADMgr::PlayAdList(int type) {
  StartRoutine(PlayAd(type));
}

// Reads the decimal digits from the left as one ad each, half a second apart. For 302, m starts at
// 1000: 302 / 100 shows 3, the remainder 2 gives 2 / 10 = 0, which shows nothing but still waits,
// and 2 / 1 shows 2.
engine::Routine ADMgr::PlayAd(int type) {
  if (type < 0) co_return;  // the sign's place shows nothing and no digit is ever positive
  int n = static_cast<int>(std::to_string(type).size());
  std::int64_t value = type;
  // Needs 64 bits, since a ten-digit type takes m to 10,000,000,000.
  std::int64_t m = 1;
  for (int i = 0; i < n; ++i) m *= 10;
  while (n > 0) {
    std::int64_t d = value / (m / 10);
    if (d > 0) AdMgrHelper::ShowAD(static_cast<int>(d));
    --n;
    if (n == 0) co_return;
    m /= 10;
    value %= m;
    co_await engine::Seconds(0.5f);
  }
}

}  // namespace borl
