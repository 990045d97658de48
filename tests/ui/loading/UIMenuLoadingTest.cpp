// The loading curtain fades in on every opening, from nothing, on real time.
#include <gtest/gtest.h>

#include "engine/scene/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/HubFixture.h"
#include "ui/loading/UIMenuLoading.h"

namespace borl::test {
namespace {

TEST_F(HubTest, TheLoadingCurtainFadesInEachTimeItOpens) {
  StartHub();
  auto* curtain = hub().GetMenu<UIMenuLoading>(UIMenuBase::MenuType::Loading);
  ASSERT_NE(curtain, nullptr);
  ASSERT_TRUE(curtain->canvasGroup);
  engine::Time::SetScale(0);  // a paused match does not hold the fade
  for (int opening = 0; opening < 2; ++opening) {
    hub().SetLoadingUI(true);
    EXPECT_EQ(curtain->canvasGroup->alpha, 0) << opening;
    Advance(UIMenuLoading::kFadeSeconds / 2);
    EXPECT_GT(curtain->canvasGroup->alpha, 0.1f) << opening;
    EXPECT_LT(curtain->canvasGroup->alpha, 0.9f) << opening;
    Advance(UIMenuLoading::kFadeSeconds);
    EXPECT_EQ(curtain->canvasGroup->alpha, 1) << opening;
    hub().SetLoadingUI(false);
    EXPECT_FALSE(hub().IsOverlayMenu(curtain));
  }
  engine::Time::SetScale(1);
}

}  // namespace
}  // namespace borl::test
