// The settings screen, played from the main menu: each change by switch, slider and drop-down applies at once,
// the game started again in the same data folder comes up with what was chosen and shows it on the screen, and
// the reset brings the defaults back.
#include <gtest/gtest.h>

#include "content/screens/hud/Hud.h"
#include "core/match/GameManager.h"
#include "core/match/NetworkController.h"
#include "core/settings/CurrentSettings.h"
#include "core/settings/SaveManager.h"
#include "engine/audio/SoundDevice.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/ui/Driver.h"
#include "engine/ui/Dropdown.h"
#include "presentation/audio/MusicController.h"
#include "presentation/effects/PPController.h"
#include "support/Playthrough.h"

namespace borl {
namespace {

using test::Playthrough;
using test::PlaythroughOptions;

constexpr float kToTheMenu = 20;
constexpr float kIntoTheMatch = 15;
constexpr float kZoom = 0.3f;

void OpenSettings(Playthrough& play) {
  ASSERT_TRUE(play.PlayUntil([&] { return play.runtime().SceneName() == "Menu"; }, kToTheMenu));
  play.DismissSignIn();
  play.Play(1);
  play.Click("设置");
  play.Play(kZoom);
  ASSERT_TRUE(play.Shows("退出游戏")) << "opened from the menu, the exit button quits the game";
}

/// Whether the switch of row `label` shows its "on" look.
bool SwitchOn(const std::string& label) {
  engine::Object& row = engine::ui::Driver::Find(label + " 开关");
  engine::Object* on = row.FindChild("On");
  engine::Object* off = row.FindChild("Off");
  EXPECT_TRUE(on != nullptr && off != nullptr);
  EXPECT_NE(on->ActiveSelf(), off->ActiveSelf()) << "one look at a time";
  return on->ActiveSelf();
}

size_t BloomLines(const Playthrough& play) {
  size_t n = 0;
  for (const std::string& line : play.LogLines()) n += line.find("updating bloom") != std::string::npos ? 1 : 0;
  return n;
}

const engine::PostProcessProfile& Effects() {
  return PPController::Instance->Profile();
}

TEST(Playthrough, EverySettingAppliesAtOnceAndSurvivesARestart) {
  test::TempDir folder;
  {
    Playthrough play(PlaythroughOptions{.dataDir = folder.path()});
    OpenSettings(play);
    ASSERT_TRUE(CurrentSettings::cameraShake) << "the default";
    EXPECT_TRUE(SwitchOn("镜头晃动"));
    play.Click("镜头晃动 开关");
    EXPECT_FALSE(CurrentSettings::cameraShake);
    EXPECT_FALSE(SwitchOn("镜头晃动"));

    play.Click("声音");
    play.Click("音乐 滑块");  // the middle of 0 to 10
    EXPECT_EQ(SaveManager::Instance->state.music, 5);
    EXPECT_FLOAT_EQ(MusicController::Instance->targetVolume, 0.5f) << "the music follows at once";
    play.Click("主音量 滑块");
    EXPECT_FLOAT_EQ(engine::SoundDevice::Get().masterVolume, 0.5f);

    play.Click("画面");
    play.Click("阴影质量 选项");
    play.Click("软阴影");
    EXPECT_EQ(engine::Renderer::Get().quality.shadows, engine::ShadowQuality::Soft);
    play.Click("特效");
    ASSERT_FALSE(Effects().bloom.enabled);
    play.Click("泛光 选项");
    play.Click("高质量");
    EXPECT_TRUE(Effects().bloom.enabled);
    EXPECT_FALSE(Effects().bloom.fastMode);
    play.Click("环境光遮蔽 开关");
    EXPECT_TRUE(Effects().ambientOcclusion.enabled);
    EXPECT_FALSE(Effects().chromaticAberration.fastMode);

    play.Click("关闭");
    play.Play(kZoom);
    EXPECT_FALSE(play.Shows("退出游戏"));
  }
  // The statics outlive the first game in this process; the second must set them from the stored record.
  CurrentSettings::cameraShake = true;
  {
    Playthrough play(PlaythroughOptions{.dataDir = folder.path()});
    OpenSettings(play);
    EXPECT_FALSE(CurrentSettings::cameraShake);
    EXPECT_FALSE(SwitchOn("镜头晃动"));
    EXPECT_FLOAT_EQ(engine::SoundDevice::Get().masterVolume, 0.5f);
    EXPECT_FLOAT_EQ(MusicController::Instance->targetVolume, 0.5f);
    EXPECT_EQ(engine::Renderer::Get().quality.shadows, engine::ShadowQuality::Soft);
    EXPECT_TRUE(Effects().bloom.enabled);
    EXPECT_TRUE(Effects().ambientOcclusion.enabled);
    play.Click("画面");
    EXPECT_TRUE(play.Shows("软阴影")) << "the drop-down shows the stored choice";

    // Opened a second time, the screen still hands each change over once.
    play.Click("关闭");
    play.Play(kZoom);
    play.Click("设置");
    play.Play(kZoom);
    play.Click("画面");
    play.Click("特效");
    size_t before = BloomLines(play);
    play.Click("泛光 选项");
    play.Click("低质量");
    EXPECT_EQ(BloomLines(play), before + 1);
    EXPECT_TRUE(Effects().bloom.fastMode);

    play.Click("恢复默认");
    EXPECT_TRUE(CurrentSettings::cameraShake);
    EXPECT_EQ(engine::Renderer::Get().quality.shadows, engine::ShadowQuality::Off);
    EXPECT_FALSE(Effects().bloom.enabled);
    EXPECT_FLOAT_EQ(engine::SoundDevice::Get().masterVolume, 0.4f);
    EXPECT_TRUE(play.Shows("关闭")) << "the bloom drop-down shows the default";
    EXPECT_EQ(SaveManager::Instance->state.music, 2);
  }
}

TEST(Playthrough, InAMatchTheSettingsExitOnlyClosesTheScreen) {
  Playthrough play(PlaythroughOptions{.scene = NetworkController::kMatchScene});
  ASSERT_TRUE(play.PlayUntil([] { return GameManager::state == GameManager::GameState::Playing; }, kIntoTheMatch));
  play.Tap(engine::KeyCode::Escape);
  play.Click(content::kSettingsText);
  play.Play(kZoom);
  EXPECT_FALSE(play.Shows("退出游戏"));
  // The rows show what is stored, as they do when the screen is opened from the menu.
  EXPECT_TRUE(SwitchOn("镜头晃动"));
  play.Click("画面");
  auto* shadows = engine::ui::Driver::Find("阴影质量 选项").GetInChildren<engine::ui::Dropdown>(true);
  ASSERT_NE(shadows, nullptr);
  EXPECT_FALSE(shadows->options.empty()) << "the drop-down holds its choices";
  ASSERT_TRUE(shadows->caption);
  EXPECT_FALSE(shadows->caption->text.empty()) << "the drop-down shows the stored choice";
  ASSERT_TRUE(play.Shows("确定")) << "in a match the exit button only confirms";
  play.Click("确定");
  play.Play(kZoom);
  EXPECT_FALSE(play.Shows("确定"));
  EXPECT_TRUE(play.Shows(content::kLeaveText)) << "the pause panel is still there, and the game goes on";
}

}  // namespace
}  // namespace borl
