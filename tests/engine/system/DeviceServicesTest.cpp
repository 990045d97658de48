/*
 * Exercises three device services without a real device behind them: location fixes are delivered
 * by hand, the clipboard talks to a recording backend, and the system information is compared with
 * what a Linux machine must report.
 */
#include <gtest/gtest.h>

#include "engine/system/Clipboard.h"
#include "engine/system/LocationService.h"
#include "engine/system/SystemInfo.h"

namespace {

using engine::LocationService;
using Status = engine::LocationService::Status;

TEST(LocationService, FixesCountOnlyWhileStartedAndEnabled) {
  LocationService location;
  EXPECT_FALSE(location.IsEnabledByUser());
  location.Start();
  EXPECT_EQ(location.GetStatus(), Status::Failed);  // nothing behind it: the player has not enabled it

  location.SetEnabledByUser(true);
  // Enabling alone does not start the service again after the failure, so this fix is dropped.
  location.Deliver({30.25, 120.16});
  EXPECT_FALSE(location.HasFix()) << "a fix before the start";
  // Starting again after a failure is allowed; the service then waits in Initializing until the
  // first fix moves it to Running.
  location.Start();
  EXPECT_EQ(location.GetStatus(), Status::Initializing);
  location.Deliver({30.25, 120.16, 10, 5});
  EXPECT_EQ(location.GetStatus(), Status::Running);
  location.Stop();
  EXPECT_EQ(location.GetStatus(), Status::Stopped);
  // Stopping keeps the last fix readable.
  EXPECT_TRUE(location.HasFix());
  EXPECT_EQ(location.LastFix().longitude, 120.16);
  // A failure reported after the stop must not turn Stopped into Failed.
  location.Fail();
  EXPECT_EQ(location.GetStatus(), Status::Stopped);
}

TEST(Clipboard, KeepsTextInMemoryUntilABackendIsInstalled) {
  // Set() adds a prefix, so the text shows that the write went through the backend.
  struct Recording : engine::ClipboardBackend {
    std::string text = "from the desktop";
    std::string Get() override { return text; }
    void Set(std::string_view t) override { text = "set: " + std::string(t); }
  };
  engine::Clipboard clipboard;
  clipboard.Set("room 1234");
  EXPECT_EQ(clipboard.Get(), "room 1234");
  auto desktop = std::make_shared<Recording>();
  clipboard.UseBackend(desktop);
  EXPECT_EQ(clipboard.Get(), "from the desktop");
  clipboard.Set("x");
  EXPECT_EQ(desktop->text, "set: x");
  // Without a backend the clipboard starts empty again: neither the earlier "room 1234" nor the
  // backend's text comes back.
  clipboard.UseBackend(nullptr);
  EXPECT_EQ(clipboard.Get(), "");
}

TEST(SystemInfo, DescribesTheMachine) {
  EXPECT_GT(engine::SystemInfo::MemoryMegabytes(), 0u);
  EXPECT_NE(engine::SystemInfo::OperatingSystem().find("Linux"), std::string::npos);
  EXPECT_NE(
      engine::SystemInfo::Description().find(std::to_string(engine::SystemInfo::ProcessorCount()) + " processors"),
      std::string::npos);
}

}  // namespace
