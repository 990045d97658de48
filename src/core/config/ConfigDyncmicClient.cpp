/*
 * Maps the client configuration to and from JSON through a single list of its members. Parse fills
 * a fresh record and ToJson writes one out, both by way of the engine's JSON helpers, which visit
 * the members through Fields. Parse leaves the shared ins alone, so the caller decides when a new
 * record replaces it.
 */
#include "core/config/ConfigDyncmicClient.h"

#include "engine/system/JsonRecord.h"

namespace borl {

// Starts with the member defaults from the header, so readers find usable values before a
// configuration has been loaded.
ConfigDyncmicClient ConfigDyncmicClient::ins;

// The archive type A must accept plain values, vectors and optionals alike. A new member needs a
// line here as well as its declaration; without one it would keep its default after parsing and be
// missing from the written text. The template body lives in this source file, so code elsewhere
// cannot instantiate it for another archive.
template <class A>
void ConfigDyncmicClient::Fields(A& a) {
  a("unlock_ad_infantrys_list", unlock_ad_infantrys_list);
  a("victoryPoints", victoryPoints);
  a("NetworkMode", NetworkMode);
  a("NetworkModeUnlockMatchCount", NetworkModeUnlockMatchCount);
  // Compared with DevConfig::Version after loading; only a greater number marks the build as
  // outdated.
  a("version", version);
  a("version_msg", version_msg);
  a("show_close", show_close);
  a("str_loadout", str_loadout);
  a("isStopServer", isStopServer);
  a("stopServerMsg", stopServerMsg);
  a("url", url);
  a("newGameImageURL", newGameImageURL);
  a("newGameClickURL", newGameClickURL);
  a("ChatType", ChatType);
  a("ChatSdk", ChatSdk);
  a("OpenSDKLogin", OpenSDKLogin);
  a("ADIsOn", ADIsOn);
  a("FreeForLimitedTime", FreeForLimitedTime);
  a("EnableADBanner", EnableADBanner);
  a("EnableADFullScreen", EnableADFullScreen);
  a("EnableADReward", EnableADReward);
  a("EnableADInterstitial", EnableADInterstitial);
  a("EnableADSplash", EnableADSplash);
  a("EnableADNative", EnableADNative);
  a("EnableADIntervalTime", EnableADIntervalTime);
  a("EnableADDieIntervalTime", EnableADDieIntervalTime);
  a("EnableADBannerTime", EnableADBannerTime);
  a("EnableInsertADIntervalTime", EnableInsertADIntervalTime);
  a("EnableADBannerCountTimes", EnableADBannerCountTimes);
  a("ADBannerClose", ADBannerClose);
  a("EnableADStartGame", EnableADStartGame);
  a("EnableADSettlement", EnableADSettlement);
  a("EnableADPauseExit", EnableADPauseExit);
  a("EnableADOpenRevive", EnableADOpenRevive);
  a("EnableADOpenBag", EnableADOpenBag);
  a("EnableADOpenMap", EnableADOpenMap);
  a("EnableADOpenBox", EnableADOpenBox);
  a("EnableADOpenPause", EnableADOpenPause);
  a("EnableADOpenIntroduction", EnableADOpenIntroduction);
  a("AD_AutoAD", AD_AutoAD);
  a("AutoADInterval", AutoADInterval);
  a("MultADIntervalTime", MultADIntervalTime);
  a("OrderADBanner", OrderADBanner);
  a("OrderADFullScreen", OrderADFullScreen);
  a("OrderADReward", OrderADReward);
  a("OrderADInterstitial", OrderADInterstitial);
  a("OrderADSplash", OrderADSplash);
  a("OrderADNative", OrderADNative);
  a("EnableReleaseNote", EnableReleaseNote);
  a("str_release_note", str_release_note);
  a("openQuestion", openQuestion);
  a("gameMemberMax", gameMemberMax);
  a("buyGoldsTimes", buyGoldsTimes);
  a("buyGoldsNum", buyGoldsNum);
  a("openLottery", openLottery);
  // The lottery tables are optionals, so a reader must check that one is present before looking at
  // its entries.
  a("lotteryItems", lotteryItems);
  a("lotteryTimes", lotteryTimes);
  a("survivalLotteryItems", survivalLotteryItems);
  a("survivalLotteryTimes", survivalLotteryTimes);
  a("versusLotteryItems", versusLotteryItems);
  a("versusLotteryTimes", versusLotteryTimes);
  a("creativeLotteryItems", creativeLotteryItems);
  a("creativeLotteryTimes", creativeLotteryTimes);
  a("openSaveGame", openSaveGame);
  a("openInitGameAd", openInitGameAd);
  a("initGameAdTimes", initGameAdTimes);
  // Holds a vector of bool, whose elements are proxies and not bool references; element code in an
  // archive has to allow for that.
  a("EnableLockMode", EnableLockMode);
  a("lockModeAdTimes", lockModeAdTimes);
  a("lockModeAdMinutes", lockModeAdMinutes);
  a("secondQuestion", secondQuestion);
  a("dayQuestion", dayQuestion);
  a("isModeOpenTPS", isModeOpenTPS);
  a("WhenLoadFailCount", WhenLoadFailCount);
}

// A JsonError passes through to the caller before anything is returned, so the record in use stays
// as it was.
ConfigDyncmicClient ConfigDyncmicClient::Parse(std::string_view text) {
  return engine::ReadJson<ConfigDyncmicClient>(text);
}

std::string ConfigDyncmicClient::ToJson() const {
  return engine::WriteJson(*this);
}

}  // namespace borl
