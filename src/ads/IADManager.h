// What the mediation manager asks of an ad adapter: its ids, its format and network, binding to the network's
// bridge, loading, showing, closing and whether an ad is ready.
#pragma once

#include <string>

#include "ads/AdEnums.h"

namespace borl {

class IADManager {
 public:
  virtual ~IADManager() = default;
  virtual void SetAPPKEY(const std::string& key) = 0;
  virtual void SetPOSID(const std::string& key) = 0;
  virtual EADStyle ADStyle() const = 0;
  virtual EADSDKType SDKType() const = 0;
  virtual void InitSDK() = 0;
  /// `useCount` false is a fresh request; true is a reload after a failed load and spends one attempt.
  virtual void ADLoad(const std::string& userId, bool useCount) = 0;
  /// True when a show was started.
  virtual bool ADShow() = 0;
  virtual void ADClose() = 0;
  virtual bool HasCached() = 0;
};

}  // namespace borl
