/*
 * Checks that an identifier is made once for each data folder, stored there and read back by later
 * objects, and that a damaged file is replaced by a new lasting identifier.
 */
#include "engine/system/DeviceIdentifier.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/EngineTest.h"

namespace {

using borl::test::EngineTest;
using borl::test::TempDir;
using engine::DeviceIdentifier;

TEST_F(EngineTest, TheDeviceIdentifierIsKeptForEachDataFolder) {
  std::string first = runtime().Service<DeviceIdentifier>().Value();
  EXPECT_EQ(first.size(), DeviceIdentifier::kLength);
  EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos) << first;
  EXPECT_EQ(DeviceIdentifier(DataDir()).Value(), first);  // the next start reads the same

  TempDir other;
  EXPECT_NE(DeviceIdentifier(other.path()).Value(), first);
}

TEST(DeviceIdentifier, ADamagedFileGetsANewIdentifier) {
  TempDir dir;
  // The h and l are not hexadecimal digits, so this text cannot pass for an identifier.
  std::ofstream(dir.path() / DeviceIdentifier::kFileName) << "half";
  std::string made = DeviceIdentifier(dir.path()).Value();
  EXPECT_EQ(made.size(), DeviceIdentifier::kLength);
  // A second object must read the replacement back, which shows it was stored.
  EXPECT_EQ(DeviceIdentifier(dir.path()).Value(), made);
}

}  // namespace
