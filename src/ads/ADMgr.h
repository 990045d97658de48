// The hub of the ad mediation: builds the adapters named by the ad configuration and keeps them by network
// and format, asks them to load and show, and carries the seven ad events that adapters raise. After each
// completed ad it loads the same adapter afresh, and after each failed load it reloads it against the adapter's
// budget, which bounds the retries.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ads/IADManager.h"
#include "core/singletons/SingletonComponent.h"
#include "engine/scene/Routine.h"

namespace borl {

struct ADMgrInfo {
  IADManager* _adMgr = nullptr;
};

/// Subscribers of one ad event, called in the order they subscribed.
class AdEventList {
 public:
  using Handler = std::function<void(EADSDKType, const std::string&)>;
  int Subscribe(Handler handler);
  void Unsubscribe(int id);
  void Raise(EADSDKType type, const std::string& msg) const;

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int next_ = 1;
};

class ADMgr : public SingletonComponent<ADMgr> {
 public:
  static constexpr const char* DEFAULT_USER = "UUID";

  AdEventList OnADLoadOk, OnADLoadFail, OnADShow, OnADClose, OnADComplete, OnADClicked, OnADSkiped;
  std::vector<int> mAllADType;

  static inline std::map<EADSDKType, ADMgrInfo> mAdMgrDic;
  /// The types in the order they were first registered: the registry's walking order.
  static inline std::vector<EADSDKType> mAdMgrOrder;
  static inline bool mHasInitSDK = false;
  static inline std::int64_t id_gen = 1;

  void TriggerADLoadOk(EADSDKType type, const std::string& msg) { OnADLoadOk.Raise(type, msg); }
  void TriggerADLoadFail(EADSDKType type, const std::string& msg) { OnADLoadFail.Raise(type, msg); }
  void TriggerADShow(EADSDKType type, const std::string& msg) { OnADShow.Raise(type, msg); }
  void TriggerADClose(EADSDKType type, const std::string& msg) { OnADClose.Raise(type, msg); }
  void TriggerADComplete(EADSDKType type, const std::string& msg) { OnADComplete.Raise(type, msg); }
  void TriggerADClicked(EADSDKType type, const std::string& msg) { OnADClicked.Raise(type, msg); }
  void TriggerADSkiped(EADSDKType type, const std::string& msg) { OnADSkiped.Raise(type, msg); }

  /// Applies the ad configuration once per run.
  void InitSDK(const std::string& jsonConfig);
  /// Builds and registers the adapters that the configuration names; only adapter classes are made, and only
  /// their two id setters are called. Throws on text that is not a JSON object or a malformed adapter entry.
  bool InitSDKByJsonConfig(const std::string& jsonConfig);
  void InitSDKByType(int sdkType);
  bool ParseConfig(const std::string& config);
  bool IsConfigAD() const { return !mAdMgrDic.empty(); }

  void LoadAD(EADSDKType sdkType, const std::string& userId, bool useCount);
  void LoadAD(EADSDKType sdkType);
  void LoadADAutoAll();
  void ADLoad(int sdkType);

  bool HasCahced(EADSDKType sdkType, EADStyle style) const;
  bool HasCachedByType(EADSDKType sdkType) const { return HasCahced(sdkType, EADStyle::None); }
  bool HasCached(EADStyle adStyle) const;
  const ADMgrInfo* TryGetOneAD(EADSDKType sdkType, EADStyle style) const;
  EADStyle GetADStyle(EADSDKType sdkType) const;

  bool ShowADByADType(EADSDKType sdkType);
  void ADShowBase(EADStyle style);
  void ADForceClose(EADSDKType sdkType);
  void PlayAdList(int type);

  static void Register(EADSDKType type, IADManager& adapter);
  static IADManager* Find(EADSDKType type);
  /// Forgets the registry and the applied configuration; for a fresh run in one process.
  static void ResetRun();

 protected:
  void OnStart() override;

 private:
  void LoadADBySDKType(EADSDKType type);
  void LoadADMultiply();
  void ShowPass(EADStyle style, bool isShow);
  engine::Routine PlayAd(int type);
};

}  // namespace borl
