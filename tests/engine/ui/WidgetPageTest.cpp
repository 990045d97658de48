// The page of every control, pressed, typed into and with a list open: each state drawn to a PNG file (into
// BORL_GALLERY_DIR when it is set) for a look at the pixels. The page's layout at each window size is checked
// with the gallery's other screens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "UiFixture.h"
#include "content/gallery/WidgetPage.h"
#include "engine/ui/Driver.h"
#include "engine/ui/Kit.h"

namespace {

using borl::test::UiTest;
using engine::Object;
using engine::Vec2;
using namespace engine::ui;

std::filesystem::path OutputFolder(const std::filesystem::path& fallback) {
  if (const char* dir = std::getenv("BORL_GALLERY_DIR")) {
    std::filesystem::create_directories(dir);
    return dir;
  }
  return fallback;
}

class WidgetPageTest : public UiTest {};

TEST_F(WidgetPageTest, PressedTypingAndOpenListDraw) {
  SetScreen(1280, 720);
  Canvas& canvas = MakeCanvas();
  borl::content::BuildWidgetPage(canvas.GetObject());
  Step();
  auto shoot = [&](const std::string& name) {
    engine::render::DrawList2D list;
    Canvas::BuildDrawList(list);
    borl::test::Rasterize(list, 1280, 720).WritePng((OutputFolder(DataDir()) / (name + ".png")).string());
  };

  Object& save = Driver::Find("保存");
  Vec2 at = RectTransform::Of(save).ScreenCenter();
  MouseDown(at);
  Step();
  EXPECT_TRUE(save.Get<Button>()->IsPressed());
  shoot("widgets-pressed-1280x720");
  MouseUp(at);
  MouseMove(RectTransform::Of(Driver::Find("邀请")).ScreenCenter());
  Step();

  Driver::Click(Driver::Find("输入你的名字…"));
  Step();
  Driver::Type("岛主");
  input().InjectComposition("long", 4);
  Step();
  TextField* name = Driver::FindByName("名字")->GetInChildren<TextField>();
  ASSERT_NE(name, nullptr);
  EXPECT_TRUE(name->IsFocused());
  shoot("widgets-typing-1280x720");

  Driver::Click(Driver::Find("普通"));
  Step();
  Driver::Click(Driver::Find("困难"));
  Step();
  Driver::Click(Driver::Find("困难"));
  Step();
  EXPECT_NE(Driver::FindByText("简单"), nullptr);  // the open list shows every option
  shoot("widgets-list-1280x720");
}

}  // namespace
