/*
 * Routes the engine's phone calls to method tables: static calls by class name through a map
 * filled in the constructor, activity calls straight to a single activity object. The activity and
 * both analytics classes share one AnalyticsFile, so their records end in the same place.
 */
#include "standins/StandInPhone.h"

#include <fmt/format.h>

#include "standins/StandInActivity.h"
#include "standins/StandInAnalytics.h"
#include "standins/StandInDeviceBridge.h"
#include "standins/StandInGameCenter.h"
#include "standins/StandInStoreAccounts.h"
#include "standins/StandInVoice.h"

namespace borl::standins {

namespace {

/// The game's player class: it hands out the current activity.
class PlayerClass : public MethodTable {
 public:
  // The PhoneActivity handed out is a marker with no link to activity_; calls on the activity go
  // through CallActivity.
  PlayerClass() : MethodTable(StandInPhone::kPlayerClass) {
    Add("currentActivity", [](engine::PhoneArgs) { return engine::PhoneValue(engine::PhoneActivity{}); });
  }
};

}  // namespace

// analytics_ must stay declared before activity_: members are initialised in declaration order,
// and the activity is built from that pointer.
StandInPhone::StandInPhone()
    : analytics_(std::make_shared<AnalyticsFile>()), activity_(std::make_unique<StandInActivity>(analytics_)) {
  AddClass(std::make_unique<PlayerClass>());
  AddClass(std::make_unique<StandInGameCenter>());
  AddClass(std::make_unique<StandInDeviceBridge>());
  AddClass(StandInStoreAccounts::Tap());
  AddClass(StandInStoreAccounts::Huawei());
  AddClass(StandInAnalytics::Umeng(analytics_));
  AddClass(StandInAnalytics::TalkingData(analytics_));
  AddClass(std::make_unique<StandInVoice>());
}

void StandInPhone::AddClass(std::unique_ptr<MethodTable> table) {
  // The name is taken before the table is moved from. A second table of the same name would
  // replace the first.
  std::string name = table->ClassName();
  classes_.insert_or_assign(std::move(name), std::move(table));
}

bool StandInPhone::HasClass(std::string_view className) {
  // The map's std::less<> compares a string_view with the keys directly, so no std::string is
  // built.
  return classes_.find(className) != classes_.end();
}

engine::PhoneValue StandInPhone::CallStatic(std::string_view className, std::string_view method,
                                            engine::PhoneArgs args) {
  auto it = classes_.find(className);
  if (it == classes_.end()) throw engine::PhoneError(fmt::format("the phone has no class {}", className));
  return it->second->Call(method, args);
}

engine::PhoneValue StandInPhone::CallActivity(std::string_view method, engine::PhoneArgs args) {
  return activity_->Call(method, args);
}

}  // namespace borl::standins
