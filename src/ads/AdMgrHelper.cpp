/*
 * Picks which network's ad to show and reports what becomes of it. Each format has a gate of
 * configured switches and, for some, waiting times; past the gate, ShowFirstLoaded walks the
 * configured network order, shows the first cached ad and requests loads for adapters it found
 * empty on the way. Init has to run against the live ADMgr before events arrive: its handlers turn
 * them into analytics events, switch the heartbeat off after an ad and, for one banner type, close
 * the banner gate.
 */
#include "ads/AdMgrHelper.h"

#include <algorithm>
#include <array>
#include <vector>

#include "ads/ADMgr.h"
#include "ads/AdAdapterCatalog.h"
#include "core/config/ConfigDyncmicClient.h"
#include "core/utils/Utils.h"
#include "engine/math/Random.h"
#include "engine/scene/Ref.h"
#include "engine/system/Log.h"
#include "online/login/LoginHelper.h"
#include "platform/analytics/Reporter.h"
#include "platform/sdk/SDK.h"

namespace borl {

namespace {

// The columns of the network table: one per format, the interstitial split by its index.
enum Column { kBanner, kFullScreen, kReward, kInter, kHalfInter, kSplash, kNative, kColumns };

// `types` is indexed by Column, so its values must stand in that order.
struct NetworkKey {
  const char* key;
  std::array<int, kColumns> types;  // EADSDKType values; 0 where the network has no adapter for the format
};

constexpr const char* kOnlyIndexedKey = "XMI";  // the one network whose interstitial depends on the index

// Keys must equal the entries of the configured orders letter for letter. The KS row has no
// banner, splash or native ad and uses 902 for both interstitial columns; XMI tells those two
// apart with 1105 and 1107.
constexpr NetworkKey kNetworks[] = {
    {"CSJ", {403, 402, 401, 404, 404, 0, 0}},    {"CSJNEW", {0, 0, 0, 405, 405, 0, 0}},
    {"GDT", {703, 704, 701, 702, 702, 0, 0}},    {"M4399", {503, 504, 502, 501, 501, 0, 0}},
    {"M233", {803, 804, 802, 801, 801, 0, 0}},   {"KS", {0, 903, 901, 902, 902, 0, 0}},
    {"Momo", {1003, 0, 1002, 1001, 1001, 0, 0}}, {"XMI", {1101, 1106, 1102, 1105, 1107, 1103, 1104}},
};

// The analytics kinds, searched in this order: a type in two sets counts as the first.
struct Kind {
  const char* prefix;
  std::vector<int> types;
};
// The Is...Type checks compare addresses at fixed indices, so a kind must keep its position. 102,
// 302 and 601 stand in two sets and count as full screen; 1101 to 1107 stand in none, so KindOf
// gives nullptr for them.
const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"ADBanner_", {103, 303, 403, 503, 703, 803, 1003}},
      {"ADFullScreen_", {102, 202, 302, 402, 504, 601, 704, 804, 903}},
      {"ADReward_", {101, 201, 301, 401, 502, 602, 701, 802, 901, 1002}},
      {"ADInter_", {102, 302, 404, 405, 501, 601, 702, 801, 902, 1001}},
  };
  return kinds;
}

const Kind* KindOf(EADSDKType type) {
  for (const Kind& kind : Kinds()) {
    if (std::ranges::find(kind.types, static_cast<int>(type)) != kind.types.end()) return &kind;
  }
  return nullptr;
}

// The banner whose closes are counted.
constexpr EADSDKType kCountedBanner = EADSDKType::MetaAdBanner;
constexpr int kLargestUserId = 9999999;

// The manager that issued the ids in `subscriptions`; they mean nothing to another one.
engine::Ref<ADMgr> subscribedTo;
std::array<std::pair<AdEventList ADMgr::*, int>, 7> subscriptions{};

std::int64_t Now() {
  return Utils::GetTimestampSeconds();
}

void HeartBeatOff() {
  LoginHelper::ins().sendSwitchHeartBeatState(0);
}

struct Walk {
  const std::vector<std::string>& order;
  Column column;
  /// Logged before the indexed network's adapter is shown; may be null.
  const char* indexedLine = nullptr;
  bool skipIndexed = false;
};

// With the order CSJ, GDT for a reward and only 701 cached, 401 gets a load request, then 701 is
// reported as "Request" and shown, and later networks are not touched. True means that a cached ad
// was asked to show, whatever ADShow answered; false means that none was cached.
bool ShowFirstLoaded(const Walk& walk) {
  for (const std::string& key : walk.order) {
    const NetworkKey* network = nullptr;
    for (const NetworkKey& candidate : kNetworks) {
      if (key == candidate.key) network = &candidate;
    }
    if (!network || network->types[walk.column] == 0) continue;
    bool indexed = key == kOnlyIndexedKey;
    if (indexed && walk.skipIndexed) continue;
    auto type = static_cast<EADSDKType>(network->types[walk.column]);
    const AdAdapterEntry* entry = AdAdapterCatalog::OfType(type);
    if (!entry) continue;
    AdAdapter& adapter = entry->instance();  // made on first use
    if (adapter.HasCached()) {
      AdMgrHelper::DottingReport(type, "Request");
      if (indexed && walk.indexedLine) engine::log::Error("{}", walk.indexedLine);
      adapter.ADShow();
      return true;
    }
    if (auto mgr = ADMgr::Instance()) {
      mgr->LoadAD(type, std::to_string(engine::Random::Global().Range(1, kLargestUserId + 1)), false);
    }
  }
  return false;
}

}  // namespace

// Only the rewarded video takes the callbacks; other types send just their number to Android. The
// answer says that the request was handed on, not that an ad appeared.
bool AdMgrHelper::ShowAD(int type, Action successCall, Action failCall) {
  if (type == kRewardedVideo) {
    SDK::Instance().ShowADVideo(std::move(successCall), std::move(failCall));
  } else {
    SDK::CallAndroid(*engine::EnumName(ADType::AD_Play), {engine::PhoneValue(type)});
  }
  return true;
}

// May be called again: the timestamps are set on the first call only, which starts the
// full-screen, interstitial and die waits, while the subscriptions are renewed each time a manager
// exists.
void AdMgrHelper::Init() {
  if (!hasInit) {
    hasInit = true;
    timeStamp = dieTimeStamp = insertTimeStamp = Now();
  }
  auto mgr = ADMgr::Instance();
  if (!mgr) return;
  // Remove and add again, so that each handler is subscribed exactly once to the live manager.
  if (subscribedTo == mgr) {
    for (auto [list, id] : subscriptions) ((*mgr).*list).Unsubscribe(id);
  }
  // `subscriptions` has room for exactly these seven; another handler needs a larger array.
  const std::pair<AdEventList ADMgr::*, AdEventList::Handler> handlers[] = {
      {&ADMgr::OnADComplete, &OnAdComplete}, {&ADMgr::OnADClose, &OnAdClose},   {&ADMgr::OnADClicked, &OnAdClicked},
      {&ADMgr::OnADShow, &OnAdShow},         {&ADMgr::OnADSkiped, &OnAdSkiped}, {&ADMgr::OnADLoadOk, &OnAdLoadOk},
      {&ADMgr::OnADLoadFail, &OnAdLoadFail},
  };
  for (size_t i = 0; i < std::size(handlers); ++i) {
    subscriptions[i] = {handlers[i].first, ((*mgr).*handlers[i].first).Subscribe(handlers[i].second)};
  }
  subscribedTo = mgr;
}

bool AdMgrHelper::ShowADGeneral(int type) {
  switch (type) {
    case 1:
      return ShowBanner();
    case 2:
      return ShowFullScreen();
    case 3:
      return ShowReward();
    case 4:
      return ShowInterstitial(0);
    case 5:
      return ShowSplash();
    case 6:
      return ShowNative();
    case 7:
      return ShowInterstitial(1);
    default:
      return false;
  }
}

// A count of 0 shuts banners off, while a negative one sets no limit, as OnAdClose counts down
// positive values only. With a wait of 60 seconds and a counted close at 1000, 1059 is still too
// early and 1060 passes the time check.
bool AdMgrHelper::ShowBanner() {
  const ConfigDyncmicClient& config = ConfigDyncmicClient::ins;
  if (!config.EnableADBanner) return false;
  if (Now() - bannerTimeStamp < config.EnableADBannerTime || config.EnableADBannerCountTimes == 0 ||
      config.ADBannerClose) {
    return false;
  }
  return ShowFirstLoaded({config.OrderADBanner, kBanner});
}

bool AdMgrHelper::ShowFullScreen() {
  const ConfigDyncmicClient& config = ConfigDyncmicClient::ins;
  if (!config.EnableADFullScreen || Now() - timeStamp < config.EnableADIntervalTime) return false;
  return ShowFirstLoaded({config.OrderADFullScreen, kFullScreen, "-/-全屏请求播放-"});
}

bool AdMgrHelper::ShowReward() {
  const ConfigDyncmicClient& config = ConfigDyncmicClient::ins;
  if (!config.EnableADReward) return false;
  return ShowFirstLoaded({config.OrderADReward, kReward});
}

// Index 1 reads the half column and 0 the whole one. Another index also reads the whole column but
// leaves XMI out of the walk.
bool AdMgrHelper::ShowInterstitial(int index) {
  const ConfigDyncmicClient& config = ConfigDyncmicClient::ins;
  if (!config.EnableADInterstitial || Now() - insertTimeStamp < config.EnableInsertADIntervalTime) return false;
  bool half = index == 1;
  return ShowFirstLoaded({config.OrderADInterstitial, half ? kHalfInter : kInter,
                          half ? "-/-半插屏请求播放-" : "-/-插屏请求播放-", index != 0 && index != 1});
}

bool AdMgrHelper::ShowSplash() {
  const ConfigDyncmicClient& config = ConfigDyncmicClient::ins;
  if (!config.EnableADSplash) return false;
  return ShowFirstLoaded({config.OrderADSplash, kSplash});
}

bool AdMgrHelper::ShowNative() {
  const ConfigDyncmicClient& config = ConfigDyncmicClient::ins;
  if (!config.EnableADNative) return false;
  return ShowFirstLoaded({config.OrderADNative, kNative});
}

bool AdMgrHelper::IsBannerType(EADSDKType type) {
  return KindOf(type) == &Kinds()[0];
}
bool AdMgrHelper::IsFullScreenType(EADSDKType type) {
  return KindOf(type) == &Kinds()[1];
}
bool AdMgrHelper::IsRewardType(EADSDKType type) {
  return KindOf(type) == &Kinds()[2];
}
bool AdMgrHelper::IsInterType(EADSDKType type) {
  return KindOf(type) == &Kinds()[3];
}

// CSJReward with "Show" becomes "ev_ADReward_CSJReward_Show"; a type without a kind or a name
// sends no event.
void AdMgrHelper::DottingReport(EADSDKType type, const std::string& action) {
  const Kind* kind = KindOf(type);
  auto name = engine::EnumName(type);
  if (!kind || !name) return;
  Reporter::Event(std::string("ev_") + kind->prefix + std::string(*name) + "_" + action);
}

void AdMgrHelper::OnAdLoadOk(EADSDKType type, const std::string& /*msg*/) {
  DottingReport(type, "LoadOk");
}

void AdMgrHelper::OnAdLoadFail(EADSDKType type, const std::string& /*msg*/) {
  DottingReport(type, "LoadFail");
}

void AdMgrHelper::OnAdShow(EADSDKType type, const std::string& /*msg*/) {
  DottingReport(type, "Show");
}

void AdMgrHelper::OnAdClicked(EADSDKType type, const std::string& /*msg*/) {
  DottingReport(type, "Click");
}

void AdMgrHelper::OnAdSkiped(EADSDKType type, const std::string& /*msg*/) {
  HeartBeatOff();
  DottingReport(type, "Skip");
}

void AdMgrHelper::OnAdComplete(EADSDKType type, const std::string& /*msg*/) {
  HeartBeatOff();
  if (AD_HANDLE == 0) HandleAdComplete();
  DottingReport(type, "Complete");
}

void AdMgrHelper::OnAdClose(EADSDKType type, const std::string& /*msg*/) {
  HeartBeatOff();
  if (type == kCountedBanner) {
    ConfigDyncmicClient& config = ConfigDyncmicClient::ins;
    // While this flag is set, ShowBanner refuses whatever the wait and the count say.
    config.ADBannerClose = true;
    bannerTimeStamp = Now();
    if (config.EnableADBannerCountTimes > 0) --config.EnableADBannerCountTimes;
  }
  DottingReport(type, "Close");
}

// This only asks; setDieADShowTime restarts the wait. Exactly the interval is long enough.
bool AdMgrHelper::checkDieADCanShow() {
  return Now() - dieTimeStamp >= ConfigDyncmicClient::ins.EnableADDieIntervalTime;
}

void AdMgrHelper::setDieADShowTime() {
  dieTimeStamp = Now();
}

// Dropping the opposite callback keeps a finished ad from being reported as failed later. It
// happens after the call, so a failure callback that mSuccessCall itself stores is dropped too.
// HandleAdFail mirrors this.
void AdMgrHelper::HandleAdComplete() {
  if (mSuccessCall) mSuccessCall();
  mdFailCall = nullptr;
}

void AdMgrHelper::HandleAdFail() {
  if (mdFailCall) mdFailCall();
  mSuccessCall = nullptr;
}

// Clearing hasInit lets the next Init start the waits afresh. subscribedTo is forgotten without
// unsubscribing, so that Init adds its handlers without removing earlier ones, which keeps them
// single only on a manager made anew.
void AdMgrHelper::ResetRun() {
  hasInit = false;
  AD_HANDLE = 0;
  mSuccessCall = nullptr;
  mdFailCall = nullptr;
  timeStamp = dieTimeStamp = bannerTimeStamp = insertTimeStamp = 0;
  subscribedTo.Reset();
}

}  // namespace borl
