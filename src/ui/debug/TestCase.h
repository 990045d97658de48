// A test piece for the event-analytics SDK: at start it starts the SDK with a key of its own and the channel
// "App Store", turns its log and log encryption on, signs two sample profiles in, then signs out.
#pragma once

#include "engine/scene/Component.h"

namespace borl {

class TestCase : public engine::Component {
 public:
  /// The launch setting that holds this piece's app key: 24 lowercase hexadecimal digits.
  static constexpr const char* kAppKeySetting = "testcase.appKey";
  static constexpr const char* kDefaultAppKey = "5e1f0b7c93a24d68e0c1f4a7";
  static constexpr const char* kChannel = "App Store";

 protected:
  void OnStart() override;
};

}  // namespace borl
