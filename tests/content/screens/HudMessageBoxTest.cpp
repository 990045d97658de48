// The HUD's message box as the match builds it: hidden at first, shown growing in from nothing with its text,
// and closed by a click on its OK button.
#include <gtest/gtest.h>

#include "content/screens/hud/Hud.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"
#include "ui/hud/HudMessages.h"

namespace borl {
namespace {

class HudMessageBoxTest : public test::UiTest {};

TEST_F(HudMessageBoxTest, AMessageGrowsInAndItsOkButtonClosesIt) {
  auto& canvas = MakeCanvas();
  content::BuildStatusMessage(canvas.GetObject());
  Step();
  auto* message = StatusMessage::Instance.TryGet();
  ASSERT_NE(message, nullptr);
  engine::Object& box = message->status.Get();
  engine::Object& holder = *box.Parent();
  EXPECT_FALSE(holder.ActiveSelf()) << "hidden until a message comes";

  message->DisplayMessage("房间已满");
  EXPECT_TRUE(holder.ActiveSelf());
  EXPECT_EQ(message->statusText->text, "房间已满");
  EXPECT_EQ(box.transform().LocalScale(), glm::vec3(0));
  Step();
  float early = box.transform().LocalScale().x;
  EXPECT_GT(early, 0);
  EXPECT_LT(early, 1) << "it grows over several frames";
  Advance(0.5f);
  EXPECT_NEAR(box.transform().LocalScale().x, 1, 1e-3f);

  auto* ok = box.GetInChildren<engine::ui::Button>();
  ASSERT_NE(ok, nullptr);
  Click(engine::ui::RectTransform::Of(ok->GetObject()).ScreenCenter());
  EXPECT_FALSE(holder.ActiveSelf());
}

}  // namespace
}  // namespace borl
