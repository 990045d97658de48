// The phone's side of the app, stood in for on the desktop: the activity, the player class that knows it, the
// channel's game-center SDK, the two analytics SDKs and the voice service's SDK. The app registers it with the
// engine's phone bridge; answers that come later arrive as messages to named objects, as a phone's would.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/system/PhoneBridge.h"
#include "standins/AnalyticsFile.h"
#include "standins/MethodTable.h"

namespace borl::standins {

class StandInPhone final : public engine::PhoneSide {
 public:
  static constexpr const char* kPlayerClass = "borl.app.GamePlayer";

  StandInPhone();

  bool HasClass(std::string_view className) override;
  engine::PhoneValue CallStatic(std::string_view className, std::string_view method, engine::PhoneArgs args) override;
  engine::PhoneValue CallActivity(std::string_view method, engine::PhoneArgs args) override;

 private:
  void AddClass(std::unique_ptr<MethodTable> table);

  std::shared_ptr<AnalyticsFile> analytics_;
  std::unique_ptr<MethodTable> activity_;
  std::map<std::string, std::unique_ptr<MethodTable>, std::less<>> classes_;
};

}  // namespace borl::standins
