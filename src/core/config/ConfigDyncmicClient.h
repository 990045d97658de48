// The client configuration fetched for the distribution channel at every start: switches and tables for ads,
// the maintenance and forced-update notices, feature switches, lottery tables, mode locks and starter-pack
// thresholds. It is a JSON document whose keys are the field names below; keys that name no field are ignored
// and missing keys keep the defaults. Readers look at ConfigDyncmicClient::ins when they need a value and keep
// no copy of the record: a parsed configuration replaces it as a whole.
//
// Fields marked "absent" may be missing or JSON null; an absent array is not the same as an empty one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace borl {

struct ConfigDyncmicClient {
  /// Never empty: the constructor defaults until a configuration has been parsed.
  static ConfigDyncmicClient ins;

  /// The record in `text`, starting from the defaults. Throws engine::JsonError when the text is no JSON
  /// object or a member has the wrong kind.
  static ConfigDyncmicClient Parse(std::string_view text);
  /// The record as indented JSON, every field present.
  std::string ToJson() const;

  std::vector<std::string> unlock_ad_infantrys_list;
  int victoryPoints = 0;
  bool NetworkMode = true;
  int NetworkModeUnlockMatchCount = 3;
  /// A version above the build's marks the build as outdated.
  int version = 0;
  std::optional<std::string> version_msg;  // absent
  bool show_close = false;
  std::string str_loadout;
  bool isStopServer = false;
  std::string stopServerMsg = "服务器正在维护中，预计维护时间10分钟！";
  /// The page that the forced-update notice opens.
  std::string url = "https://duckduckgo.com/";
  std::string newGameImageURL;
  std::string newGameClickURL;
  int ChatType = 0;
  int ChatSdk = 0;
  /// Off: the channel served through the phone's activity skips its account login.
  bool OpenSDKLogin = true;
  bool ADIsOn = true;
  bool FreeForLimitedTime = false;
  bool EnableADBanner = true;
  bool EnableADFullScreen = true;
  bool EnableADReward = true;
  bool EnableADInterstitial = true;
  bool EnableADSplash = true;
  bool EnableADNative = true;
  // Seconds that must pass between two ads of a kind.
  int EnableADIntervalTime = 0;
  int EnableADDieIntervalTime = 0;
  int EnableADBannerTime = 0;
  int EnableInsertADIntervalTime = 0;
  /// Banners still allowed: 0 none, below 0 no limit.
  int EnableADBannerCountTimes = -1;
  bool ADBannerClose = false;
  // Ad placements: 3 is a rewarded video, any other number goes to the activity's ad call.
  int EnableADStartGame = 0;
  int EnableADSettlement = 0;
  int EnableADPauseExit = 0;
  int EnableADOpenRevive = 0;
  int EnableADOpenBag = 0;
  int EnableADOpenMap = 0;
  int EnableADOpenBox = 0;
  int EnableADOpenPause = 0;
  int EnableADOpenIntroduction = 0;
  // Automatic-ad pacing, handed to the activity once after the configuration is read.
  int AD_AutoAD = 0;
  int AutoADInterval = 60;
  int MultADIntervalTime = 1000;
  // Short names of the ad networks in the order in which they are tried, by kind of ad.
  std::vector<std::string> OrderADBanner;
  std::vector<std::string> OrderADFullScreen;
  std::vector<std::string> OrderADReward;
  std::vector<std::string> OrderADInterstitial;
  std::vector<std::string> OrderADSplash;
  std::vector<std::string> OrderADNative;
  bool EnableReleaseNote = false;
  std::string str_release_note = "测试数据 版本信息 开启";
  bool openQuestion = true;
  /// Most members of an online room.
  int gameMemberMax = 8;
  // Indexed by game mode: gold purchases allowed in a match, and gold per purchase.
  std::optional<std::vector<int>> buyGoldsTimes;  // absent
  std::optional<std::vector<int>> buyGoldsNum;    // absent
  bool openLottery = false;
  /// Prize texts "type#name#count#weight"; a mode's own table replaces this one when present and not empty.
  std::optional<std::vector<std::string>> lotteryItems;  // absent
  int lotteryTimes = 0;
  std::optional<std::vector<std::string>> survivalLotteryItems;  // absent
  int survivalLotteryTimes = 0;
  std::optional<std::vector<std::string>> versusLotteryItems;  // absent
  int versusLotteryTimes = 0;
  std::optional<std::vector<std::string>> creativeLotteryItems;  // absent
  int creativeLotteryTimes = 0;
  bool openSaveGame = false;
  bool openInitGameAd = false;
  /// Entry 1 to 3: ads that unlock starter pack 1 to 3; at least four entries when used.
  std::optional<std::vector<int>> initGameAdTimes;  // absent
  // Indexed by game mode: locked, ads that unlock it, minutes of offline Creative play that unlock it.
  std::optional<std::vector<bool>> EnableLockMode;    // absent
  std::optional<std::vector<int>> lockModeAdTimes;    // absent
  std::optional<std::vector<int>> lockModeAdMinutes;  // absent
  int secondQuestion = 800;
  int dayQuestion = 1;
  /// Third-person camera per entry, indexed by the match's mode.
  std::optional<std::vector<bool>> isModeOpenTPS;  // absent
  /// Load retries of an ad network after a failure.
  int WhenLoadFailCount = 1;

  template <class A>
  void Fields(A& a);
};

}  // namespace borl
