// Every screen of the gallery, at every supported window size: nothing clipped, nothing overlapping, nothing
// off the canvas; and names that can name files.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/gallery/GalleryScreens.h"
#include "engine/ui/LayoutAudit.h"
#include "engine/ui/UiFixture.h"

namespace {

using borl::content::GalleryScreens;
using borl::content::kScreenSizes;

class GalleryScreensTest : public borl::test::UiTest {};

TEST_F(GalleryScreensTest, EachScreenIsCleanAtEachSize) {
  // With an empty list the loops below would check nothing and the test would still pass.
  ASSERT_FALSE(GalleryScreens().empty());
  for (const auto& screen : GalleryScreens()) {
    for (glm::ivec2 size : kScreenSizes) {
      SetScreen(static_cast<float>(size.x), static_cast<float>(size.y));
      auto& canvas = MakeCanvas();
      screen.build(canvas.GetObject());
      Step();
      for (const auto& fault : engine::ui::FindLayoutFaults(canvas)) {
        ADD_FAILURE() << screen.name << " at " << size.x << "x" << size.y << ": " << fault;
      }
      // Each pass builds a canvas of its own, so this one is removed before the next size or
      // screen; otherwise the old controls would stay in the scene beside the new ones.
      canvas.GetObject().DestroyImmediate();
      Step();
    }
  }
}

TEST_F(GalleryScreensTest, NamesAreUniqueFileNames) {
  std::set<std::string> seen;
  for (const auto& screen : GalleryScreens()) {
    std::string name = screen.name;
    EXPECT_FALSE(name.empty());
    // npos means that no character falls outside the set, so a capital, space, dot or slash fails
    // here. An empty name gives npos as well, which is why it is checked separately.
    EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-"), std::string::npos) << name;
    // insert reports false in its second member when the name is already in the set.
    EXPECT_TRUE(seen.insert(name).second) << name << " twice";
  }
}

}  // namespace
