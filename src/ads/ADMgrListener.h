// Beside the mediation manager: logs every ad event, holds the pending show pass of ADMgr::ADShowBase and runs
// it once more after a second when nothing was shown, and paces the reward requests of closed completed ads.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "ads/AdEnums.h"
#include "core/singletons/SingletonComponent.h"

namespace borl {

class ADMgrListener : public SingletonComponent<ADMgrListener> {
 public:
  static constexpr double kShowRetryDelay = 1.0;
  static constexpr double kRewardPace = 0.7;

  std::deque<EADSDKType> _requestQueue;
  double m_RewardTime = 0;
  double m_ShowADTime = 0;
  static inline std::function<void(bool)> m_ShowADCallback;

  void Register(std::function<void(bool)> callback);
  void Clear() { m_ShowADCallback = nullptr; }
  void RequestReward(EADSDKType adSdkType);

  /// "OnADShow:XMNative Msg:..." and the like.
  static std::string EventLine(const char* label, EADSDKType type, const std::string& msg);

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  std::vector<std::pair<int, int>> subscriptions_;  // (event index, subscription id)
};

}  // namespace borl
