/*
 * Pins down the numbers and names of the key codes and the lookups between them. A table fixes
 * chosen keys in both directions, a walk over the full list checks order, uniqueness and names,
 * and the last test covers input that matches no key.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/input/KeyCode.h"

namespace {

using engine::KeyCode;

// Stored bindings depend on these numbers never changing.
TEST(KeyCode, NumbersAreFixed) {
  struct Case {
    KeyCode key;
    int code;
    const char* name;
  };
  // Letters carry their lower-case ASCII codes but upper-case names, and the digit key is named by
  // the bare digit. F1 and F12 are 11 apart, as twelve keys in a row should be.
  const Case cases[] = {
      {KeyCode::Backspace, 8, "Backspace"},
      {KeyCode::Tab, 9, "Tab"},
      {KeyCode::Return, 13, "Return"},
      {KeyCode::Escape, 27, "Escape"},
      {KeyCode::Space, 32, "Space"},
      {KeyCode::Alpha0, 48, "0"},
      {KeyCode::A, 97, "A"},
      {KeyCode::D, 100, "D"},
      {KeyCode::E, 101, "E"},
      {KeyCode::M, 109, "M"},
      {KeyCode::S, 115, "S"},
      {KeyCode::W, 119, "W"},
      {KeyCode::Z, 122, "Z"},
      {KeyCode::Delete, 127, "Delete"},
      {KeyCode::UpArrow, 273, "UpArrow"},
      {KeyCode::F1, 282, "F1"},
      {KeyCode::F12, 293, "F12"},
      {KeyCode::LeftShift, 304, "LeftShift"},
      {KeyCode::LeftControl, 306, "LeftControl"},
      {KeyCode::Mouse0, 323, "Mouse0"},
      {KeyCode::Mouse1, 324, "Mouse1"},
      {KeyCode::Mouse6, 329, "Mouse6"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<int>(c.key), c.code) << c.name;
    EXPECT_EQ(engine::KeyName(c.key), c.name);
    EXPECT_EQ(engine::KeyFromCode(c.code), c.key);
  }
}

TEST(KeyCode, ListIsAscendingWithUniqueNamesThatRoundTrip) {
  auto all = engine::AllKeyCodes();
  ASSERT_GT(all.size(), 100u);
  std::set<std::string> names;
  for (size_t i = 0; i < all.size(); ++i) {
    if (i > 0) {
      // Strictly less, so this also rules out two entries with the same number.
      EXPECT_LT(static_cast<int>(all[i - 1]), static_cast<int>(all[i]));
    }
    std::string name(engine::KeyName(all[i]));
    ASSERT_FALSE(name.empty());
    // insert reports false for a name already in the set, which is how a duplicate shows up.
    EXPECT_TRUE(names.insert(name).second) << name;
    EXPECT_EQ(engine::KeyFromName(name), all[i]);
  }
  // Names are matched without regard to case.
  EXPECT_EQ(engine::KeyFromName("leftshift"), KeyCode::LeftShift);
}

TEST(KeyCode, UnknownNumbersAndNamesAreRejected) {
  EXPECT_FALSE(engine::KeyFromCode(1).has_value());
  EXPECT_FALSE(engine::KeyFromCode(65).has_value());  // upper-case letters are not keys of their own
  // One past Mouse6, the highest number in the table above.
  EXPECT_FALSE(engine::KeyFromCode(330).has_value());
  EXPECT_FALSE(engine::KeyFromName("Shift").has_value());
  EXPECT_TRUE(engine::KeyName(static_cast<KeyCode>(200)).empty());
}

}  // namespace
