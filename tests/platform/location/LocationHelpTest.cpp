// The location lookup and the device identifier over the stand-in phone: the position of the launch settings
// arrives a second after the last request, the service is off without one, a malformed answer changes nothing,
// the engine's own service is polled, and the identifier falls back to the installation's.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/system/DeviceIdentifier.h"
#include "engine/system/LocationService.h"
#include "platform/StartupFixture.h"
#include "platform/location/DeviceId.h"
#include "platform/location/LocationHelp.h"
#include "standins/StandInDeviceBridge.h"

namespace borl::test {
namespace {

using standins::StandInDeviceBridge;

class LocationHelpTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    UseStandInPhone();
  }
  /// The location object as the consent scene makes it, started; its fixes are kept in `fixes`.
  LocationHelp& Make(int useType) {
    engine::Object& object = engine::Object::Create("LocationManager");
    auto& location = object.Add<LocationHelp>();
    location.useType = useType;
    location.onFix = [this](double lat, double lng) { fixes.emplace_back(lat, lng); };
    Step();
    return location;
  }
  static void SetPosition(const char* lat, const char* lng) {
    engine::LaunchConfig::Get().Set(StandInDeviceBridge::kLatitudeSetting, lat);
    engine::LaunchConfig::Get().Set(StandInDeviceBridge::kLongitudeSetting, lng);
  }
  engine::LocationService& Service() { return engine::Runtime::Current().Service<engine::LocationService>(); }

  std::vector<std::pair<double, double>> fixes;
};

TEST_F(LocationHelpTest, TheSettingsPositionArrivesOnceASecondAfterTheLastRequest) {
  SetPosition("31.25", "121.5");
  LocationHelp& location = Make(1);
  EXPECT_TRUE(Service().IsEnabledByUser());
  EXPECT_EQ(location.Latitude, -1);
  EXPECT_EQ(location.Longitude, -1);
  EXPECT_FALSE(location.isLocationOK);
  location.BeginGetLocation();
  Advance(0.6f);
  location.BeginGetLocation();  // the first request is given up
  Advance(0.8f);
  EXPECT_TRUE(fixes.empty()) << "1.4 s after the first request, 0.8 s after the second";
  Advance(0.4f);
  Step(2);
  ASSERT_EQ(fixes.size(), 1u);
  EXPECT_EQ(fixes[0], std::make_pair(31.25, 121.5));
  EXPECT_TRUE(location.isLocationOK);
  EXPECT_EQ(location.Latitude, 31.25);
}

TEST_F(LocationHelpTest, WithoutAPositionTheServiceIsOffAndNoFixComes) {
  SetPosition("31.25", "north");  // not a number: no position
  LocationHelp& location = Make(1);
  EXPECT_FALSE(Service().IsEnabledByUser());
  location.BeginGetLocation();
  Advance(2);
  EXPECT_TRUE(fixes.empty());
  EXPECT_FALSE(location.isLocationOK);
}

TEST_F(LocationHelpTest, AnAnswerThatIsNotTwoNumbersIsIgnored) {
  LocationHelp& location = Make(1);
  for (const char* bad : {"", "31.5", "31.5#", "#121", "31.5,121", "a#b", "31.5#121x"}) {
    location.OnLocationComplete(bad);
    EXPECT_FALSE(location.isLocationOK) << bad;
  }
  EXPECT_TRUE(fixes.empty());
  location.OnLocationComplete("-33.75#151.125");
  EXPECT_EQ(fixes, (std::vector<std::pair<double, double>>{{-33.75, 151.125}}));
}

TEST_F(LocationHelpTest, TheEnginesServiceIsPolledUntilItsFirstFix) {
  LocationHelp& location = Make(0);
  Service().SetEnabledByUser(true);
  location.BeginGetLocation();
  Advance(2.5f);
  EXPECT_EQ(Service().GetStatus(), engine::LocationService::Status::Initializing);
  Service().Deliver({.latitude = 48.5, .longitude = 11.25});
  Advance(1.5f);
  ASSERT_EQ(fixes.size(), 1u);
  EXPECT_EQ(fixes[0], std::make_pair(48.5, 11.25));
  EXPECT_EQ(Service().GetStatus(), engine::LocationService::Status::Stopped) << "stopped after its fix";

  Service().SetEnabledByUser(false);
  location.BeginGetLocation();
  Advance(3);
  EXPECT_EQ(fixes.size(), 1u) << "off: nothing is asked";
}

TEST_F(LocationHelpTest, TheDeviceIdentifierFallsBackToTheInstallations) {
  engine::Object& object = engine::Object::Create("LocationManager");
  auto& device = object.Add<DeviceId>();
  Step();
  std::string own = engine::DeviceIdentifier(engine::Runtime::Current()).Value();
  EXPECT_EQ(device.getDeviceId(), own) << "the bridge has none";
  engine::LaunchConfig::Get().Set(StandInDeviceBridge::kDeviceIdSetting, "a1b2c3");
  EXPECT_EQ(device.getDeviceId(), "a1b2c3");
  EXPECT_EQ(device.getAndroidSDKInt(), 0);

  engine::Runtime::Current().Service<engine::PhoneBridge>().Register(nullptr);
  device.Init("LocationManager");  // off a phone nothing is bound
  EXPECT_FALSE(device._mgrJC.has_value());
  EXPECT_EQ(device.getDeviceId(), own);
}

}  // namespace
}  // namespace borl::test
