// The adapter classes by name and by type: the only classes that the ad configuration can bring into being.
// Each entry gives its class's one instance, making it when there is none yet, so that the configuration and
// the show policy share one adapter per class.
#pragma once

#include <span>
#include <string_view>

#include "ads/AdAdapter.h"

namespace borl {

struct AdAdapterEntry {
  const AdAdapterRow& (*row)();
  AdAdapter& (*instance)();
};

class AdAdapterCatalog {
 public:
  static std::span<const AdAdapterEntry> All();
  static const AdAdapterEntry* ByName(std::string_view className);
  /// The class that serves a type; for a type of two classes, the one that serves the format.
  static const AdAdapterEntry* OfType(EADSDKType type);
  /// The class that InitSDKByType makes for a type; nullptr for types it does not make.
  static const AdAdapterEntry* ByType(EADSDKType type);
};

}  // namespace borl
