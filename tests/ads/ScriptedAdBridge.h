// The phone's side as the ad adapters reach it: the game's player class with its activity, and ad bridge
// classes that note every static call with its arguments and answer from a script. A class can be left out
// (it then does not exist) and a method can be made to fail.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/system/PhoneBridge.h"

namespace borl::test {

class ScriptedAdBridge : public engine::PhoneSide {
 public:
  struct Call {
    std::string className;
    std::string method;
    std::vector<engine::PhoneValue> args;
  };
  static constexpr const char* kPlayerClass = "borl.app.GamePlayer";

  std::vector<Call> calls;
  /// Answers by method name; a method without one answers nothing.
  std::map<std::string, engine::PhoneValue> answers;
  std::set<std::string> failing;
  std::set<std::string> missingClasses;
  bool hasActivity = true;

  bool HasClass(std::string_view className) override { return !missingClasses.contains(std::string(className)); }
  engine::PhoneValue CallStatic(std::string_view className, std::string_view method, engine::PhoneArgs args) override {
    if (className == kPlayerClass)
      return hasActivity ? engine::PhoneValue(engine::PhoneActivity{}) : engine::PhoneValue();
    calls.push_back({std::string(className), std::string(method), {args.begin(), args.end()}});
    if (failing.contains(std::string(method))) throw engine::PhoneError("scripted failure of " + std::string(method));
    auto it = answers.find(std::string(method));
    return it == answers.end() ? engine::PhoneValue() : it->second;
  }
  engine::PhoneValue CallActivity(std::string_view method, engine::PhoneArgs args) override {
    calls.push_back({"activity", std::string(method), {args.begin(), args.end()}});
    return {};
  }

  /// The calls of one method, in order.
  std::vector<Call> Of(const std::string& method) const {
    std::vector<Call> out;
    for (const Call& call : calls) {
      if (call.method == method) out.push_back(call);
    }
    return out;
  }
};

}  // namespace borl::test
