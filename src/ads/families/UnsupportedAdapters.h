// Adapters of networks that the phone's side does not serve: GAD, FB and IronSource. They talk to no bridge
// and take no ids; the configuration can still name them, and their callbacks raise the mediation manager's
// events like any adapter's. GAD and FB keep their own ready flag, which a loaded callback sets; nothing loads
// an ad for them, so without callbacks they never show.
#pragma once

#include "ads/CADManager.h"

namespace borl {

template <class T>
class UnboundAdapter : public CADManager<T> {
 public:
  /// Throws: these networks take no ids.
  void SetAPPKEY(const std::string& key) override { NoIds("SetAPPKEY", key); }
  void SetPOSID(const std::string& key) override { NoIds("SetPOSID", key); }
  void InitSDK() override { this->m_IsDebug = AdAdapter::kDevelopmentBuild; }

 private:
  static void NoIds(const char* setter, const std::string& /*key*/) {
    throw std::logic_error(T::Row().className + "." + setter + " is not implemented");
  }
};

/// Shows whenever a loaded callback armed it; showing keeps the flag.
template <class T>
class GADAdapter : public UnboundAdapter<T> {
 public:
  bool ADShow() override { return this->ready; }
};

/// Logs its network's callbacks in every build; one show uses up the armed ad.
template <class T>
class FBAdapter : public UnboundAdapter<T> {
 public:
  void InitSDK() override { this->m_IsDebug = true; }
};

template <class T>
class IronSourceAdapter : public UnboundAdapter<T> {
 public:
  void InitSDK() override {
    UnboundAdapter<T>::InitSDK();
    engine::log::Info("Not Support!!");
  }
};

// NOLINTBEGIN(bugprone-macro-parentheses): class names cannot stand in parentheses
#define BORL_UNBOUND_AD_ADAPTER(Name, Base) \
  class Name : public Base<Name> {          \
   public:                                  \
    static const AdAdapterRow& Row();       \
  };
// NOLINTEND(bugprone-macro-parentheses)

BORL_UNBOUND_AD_ADAPTER(GADReward, GADAdapter)
BORL_UNBOUND_AD_ADAPTER(GADInterstitial, GADAdapter)
BORL_UNBOUND_AD_ADAPTER(GADBanner, GADAdapter)
BORL_UNBOUND_AD_ADAPTER(IronSourceInterstitialADMgr, IronSourceAdapter)
BORL_UNBOUND_AD_ADAPTER(IronSourceVideoADMgr, IronSourceAdapter)

#undef BORL_UNBOUND_AD_ADAPTER

class FBReward : public FBAdapter<FBReward> {
 public:
  static const AdAdapterRow& Row();
  bool ADShow() override;

 protected:
  void OnDestroy(engine::DestroyReason reason) override;
};

class FBInterstitial : public FBAdapter<FBInterstitial> {
 public:
  static const AdAdapterRow& Row();
  bool ADShow() override;
};

/// Its show answers false even when it showed.
class FBBanner : public FBAdapter<FBBanner> {
 public:
  static const AdAdapterRow& Row();
  bool ADShow() override;

 protected:
  void OnDestroy(engine::DestroyReason reason) override;
};

}  // namespace borl
