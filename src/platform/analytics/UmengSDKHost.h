// Starts the event-analytics SDK once, when it is created, and carries every labelled or attribute event to it.
// Its static operations act only while the host is alive and has run; otherwise the event is dropped.
#pragma once

#include <map>
#include <string>

#include "engine/scene/Runtime.h"

namespace borl {

class UmengSDKHost : public engine::Component {
 public:
  /// The SDK's class on the phone's side.
  static constexpr const char* kSdkClass = "borl.analytics.Umeng";
  /// The launch setting that holds the app key from the vendor's console.
  static constexpr const char* kAppKeySetting = "umeng.appKey";
  static constexpr const char* kDefaultAppKey = "c7d2e9a04b8f13e6d5a07b92";
  static constexpr const char* kChannel = "App_Android";

  static inline engine::Ref<UmengSDKHost> ins;
  bool hasRun = false;

  /// Starts the SDK, the first time only.
  void Run();
  /// The host is alive and its SDK runs.
  static bool Running();

  /// An event; with an empty label, an event without one.
  static void Event(const std::string& eventId, const std::string& label);
  static void Event(const std::string& eventId);
  static void Event(const std::string& eventId, const std::map<std::string, std::string>& attributes);
  /// The user level, then one use of a sample item.
  static void SetUserLevel(int lv);
  static void RecordCdKeyFirst();
  static void RecordCdKeyMulti();
  // Level start, finish and fail; nothing for an empty name.
  static void StartLevel(const std::string& levelName);
  static void FinishLevel(const std::string& levelName);
  static void FailLevel(const std::string& levelName);
  /// `price` in whole coins.
  static void UseItem(const std::string& itemId, int itemCount, int price);
  static void StartLevel(int /*index*/) {}
  static void EndLevel(int /*index*/) {}

 protected:
  void OnCreate() override;
  void OnStart() override;
};

}  // namespace borl
