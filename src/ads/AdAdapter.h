// The steps every ad adapter shares, driven by its row: the two id setters, binding to the network's bridge,
// the load budget, loading, showing, closing, the ready query, and turning the phone's callbacks into the
// mediation manager's triggers and reward requests.
#pragma once

#include <optional>
#include <string>

#include "ads/AdAdapterRow.h"
#include "ads/IADManager.h"
#include "engine/system/PhoneBridge.h"

namespace engine {
class Component;
}

namespace borl {

class AdAdapter : public IADManager {
 public:
#ifdef NDEBUG
  static constexpr bool kDevelopmentBuild = false;
#else
  static constexpr bool kDevelopmentBuild = true;
#endif

  /// The ids start at the row's built-in values, or at their launch settings when set.
  explicit AdAdapter(const AdAdapterRow& row);

  bool m_IsDebug = false;
  bool m_IsCompleted = false;
  bool m_WhenLoadFailIsReload = true;
  int m_WhenLoadFailCount = 5;
  int m_WhenLoadFailTimes = 5;

  const AdAdapterRow& Row() const {
    return row_;
  }
  const std::string& AppKey() const {
    return appKey_;
  }
  const std::string& PosId() const {
    return posId_;
  }
  bool IsBound() const {
    return bridge_.has_value();
  }

  void SetAPPKEY(const std::string& key) override {
    appKey_ = key;
  }
  void SetPOSID(const std::string& key) override;
  EADStyle ADStyle() const override {
    return row_.style;
  }
  EADSDKType SDKType() const override {
    return row_.type;
  }
  void InitSDK() override;
  void ADLoad(const std::string& userId, bool useCount) override;
  bool ADShow() override;
  void ADClose() override;
  bool HasCached() override {
    return HasCachedAll();
  }
  bool HasCachedAll();

  /// Handles one callback of the phone's side by its name; false when the row has no such callback.
  bool Callback(const std::string& name, const std::string& text);

 protected:
  /// Binds the adapter to its component (for its object's name); called from its creation hook.
  void Attach(engine::Component& component);
  std::string ObjectName() const;
  /// Writes a row's text with the object's name and the phone's text filled in.
  void Write(const AdLogLine& line, const std::string& text = {}) const;
  /// The adapter's own ready flag (keepsReadiness).
  bool ready = false;

 private:
  /// The budget step: refills on a fresh request, spends one attempt on a reload.
  void CountLoad(bool useCount);
  engine::PhoneValue Call(const AdBridgeCall& call, const std::string& userId = {});
  void Raise(AdEvent event, const std::string& message);
  void Complete(const AdCallbackRow& row, const std::string& text);
  void LogError(const std::string& text, const std::exception& e,
                engine::LogLevel level = engine::LogLevel::Error) const;
  bool Show();

  const AdAdapterRow& row_;
  std::string appKey_;
  std::string posId_;
  engine::PhoneValue activity_;
  std::optional<engine::PhoneClass> bridge_;
  engine::Component* component_ = nullptr;
};

}  // namespace borl
