/*
 * Tests the bridge that forwards calls to a registered phone object, using a fake that logs each
 * call as one line of text. A call goes through the bridge, or through a class handle opened from
 * it, into the fake, and its result comes back as a value that is converted on demand. Calls
 * without a phone, unknown classes, exceptions from the phone and conversions to the wrong kind
 * all have to surface as PhoneError.
 */
#include "engine/system/PhoneBridge.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using engine::PhoneActivity;
using engine::PhoneArgs;
using engine::PhoneBridge;
using engine::PhoneError;
using engine::PhoneValue;

// A phone with one bridge class and an activity that answers a few methods and records every call.
class FakePhone : public engine::PhoneSide {
 public:
  std::vector<std::string> calls;
  bool HasClass(std::string_view name) override { return name == "com.example.Bridge"; }
  PhoneValue CallStatic(std::string_view className, std::string_view method, PhoneArgs args) override {
    Record(std::string(className) + "." + std::string(method), args);
    if (method == "getDeviceId") return PhoneValue("oaid-1");
    if (method == "bind" || method == "enableDebug") return {};
    throw PhoneError("no such method");
  }
  PhoneValue CallActivity(std::string_view method, PhoneArgs args) override {
    Record(std::string(method), args);
    if (method == "GetPlatformID") return PhoneValue(17);
    // Thrown as a plain runtime_error, not a PhoneError, so that the test can see the bridge
    // convert it and put the method name in front.
    if (method == "GetDownloadSources") throw std::runtime_error("the activity is gone");
    return {};
  }

 private:
  // Builds the line that the tests compare, such as "AD_GameRest 0 60 1000": the call name, then a
  // word for each argument.
  void Record(std::string call, PhoneArgs args) {
    for (const PhoneValue& arg : args) {
      if (arg.IsActivity()) {
        call += " activity";
      } else if (arg.IsNothing()) {
        call += " nothing";
      } else {
        // The kind of the argument is found by trial: a conversion that does not fit throws
        // PhoneError and the next one is tried. Text comes first, then integer, and bool is what
        // remains, so true is logged as "true" only because AsLong refuses it.
        try {
          call += " " + arg.AsText();
        } catch (const PhoneError&) {
          try {
            call += " " + std::to_string(arg.AsLong());
          } catch (const PhoneError&) {
            call += arg.AsBool() ? " true" : " false";
          }
        }
      }
    }
    calls.push_back(call);
  }
};

TEST(PhoneBridge, WithoutAPhoneEveryCallFails) {
  PhoneBridge bridge;
  EXPECT_FALSE(bridge.HasSide());
  EXPECT_THROW(bridge.OpenClass("com.example.Bridge"), PhoneError);
  EXPECT_THROW(bridge.CallActivity("GetPlatformID"), PhoneError);
}

TEST(PhoneBridge, CallsReachTheRegisteredPhone) {
  auto phone = std::make_shared<FakePhone>();
  PhoneBridge bridge;
  bridge.Register(phone);

  EXPECT_EQ(bridge.CallActivity("GetPlatformID").AsInt(), 17);
  // The fake answers methods it does not know with an empty value, which arrives as nothing, not
  // as an error.
  EXPECT_TRUE(bridge.CallActivity("AD_GameRest", {0, 60, 1000}).IsNothing());
  auto bridgeClass = bridge.OpenClass("com.example.Bridge");
  bridgeClass.CallStatic("bind", {PhoneActivity{}, "DeviceId"});
  EXPECT_EQ(bridgeClass.CallStatic("getDeviceId").AsText(), "oaid-1");
  bridgeClass.CallStatic("enableDebug", {true, false});
  EXPECT_EQ(phone->calls, (std::vector<std::string>{
                              "GetPlatformID", "AD_GameRest 0 60 1000", "com.example.Bridge.bind activity DeviceId",
                              "com.example.Bridge.getDeviceId", "com.example.Bridge.enableDebug true false"}));
}

TEST(PhoneBridge, FailuresComeBackAsPhoneErrors) {
  PhoneBridge bridge;
  bridge.Register(std::make_shared<FakePhone>());
  EXPECT_THROW(bridge.OpenClass("com.example.Missing"), PhoneError);
  EXPECT_THROW(bridge.OpenClass("com.example.Bridge").CallStatic("unknown"), PhoneError);
  try {
    bridge.CallActivity("GetDownloadSources");
    ADD_FAILURE() << "no error";
  } catch (const PhoneError& e) {
    EXPECT_STREQ(e.what(), "activity.GetDownloadSources failed: the activity is gone");
  }
  // A result of the wrong kind is a failure too.
  EXPECT_THROW(bridge.CallActivity("GetPlatformID").AsText(), PhoneError);
  // AD_Play returns nothing, and nothing does not convert to 0.
  EXPECT_THROW(bridge.CallActivity("AD_Play", {3}).AsInt(), PhoneError);
  EXPECT_EQ(PhoneValue(5).AsLong(), 5);
  // Registering null takes the phone away again, so the same call that worked above now fails.
  bridge.Register(nullptr);
  EXPECT_THROW(bridge.CallActivity("GetPlatformID"), PhoneError);
}

}  // namespace
