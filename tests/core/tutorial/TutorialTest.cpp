// The tutorial: off with its setting, the wait for the local player, each kind of step's completion rule, the
// task label's keys, tick and fade, and where the arrow goes for a thing behind the camera.
#include <gtest/gtest.h>

#include "core/settings/CurrentSettings.h"
#include "core/settings/SaveManager.h"
#include "core/tutorial/Tutorial.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Kit.h"
#include "engine/ui/Text.h"
#include "items/registry/InventoryItem.h"
#include "items/unlocks/UiEvents.h"
#include "player/PlayerFixture.h"
#include "player/bindings/InputManager.h"

namespace borl {
namespace {

using State = Tutorial::TutorialState;

// Also used as an index into unlockedHard, so it has to stay below the 8 entries set in SetUp.
constexpr int kRockId = 3;

class TutorialTest : public test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    engine::Object::Create("SaveManager").Add<SaveManager>();
    engine::Object::Create("CurrentSettings").Add<CurrentSettings>();
    unlocks = &engine::Object::Create("UiEvents").Add<UiEvents>();
    engine::Object& ui = engine::Object::Create("UI");
    ui.Add<engine::ui::Canvas>();
    canvas = &engine::ui::RectTransform::Of(ui);
    tasks = &engine::ui::kit::Element(ui, "Tasks");
    arrow = &engine::ui::RectTransform::Of(engine::ui::kit::Element(ui, "Arrow"));
    Step();
    // Starts with everything locked. A test unlocks the rock by setting its own entry.
    unlocks->unlockedHard.assign(8, false);
    rock.id = kRockId;
    rock.name = "Rock";
  }

  /// The tutorial with these steps, its task labels carrying only their text.
  Tutorial& Make(std::vector<Tutorial::TutorialStep> steps) {
    engine::Object& o = engine::Object::Create("Tutorial");
    // Kept inactive until the fields are set, since the component comes to life on activation and
    // would otherwise find no steps, arrow or label builder.
    o.SetActive(false);
    auto& t = o.Add<Tutorial>();
    t.steps = std::move(steps);
    t.tutorialArrow = arrow;
    t.canvasRect = canvas;
    t.taskParent = tasks;
    // Stands in for a designed label: it builds the text and the icon on the object it is given
    // and links both to the TutorialTaskUI.
    t.taskPrefab = [](engine::Object& label) {
      auto& text = engine::ui::kit::Label(label, "");
      auto& ui = label.Add<TutorialTaskUI>();
      ui.item = text;
      ui.icon = label.Add<engine::ui::Image>();
    };
    o.SetActive(true);
    tutorial = &t;
    return t;
  }
  // Fields that are not passed keep their defaults, so these steps have no target for the arrow to
  // point at.
  Tutorial::TutorialStep Step0(State state, const InventoryItem* item = nullptr, std::string text = "") {
    Tutorial::TutorialStep s;
    s.state = state;
    s.item = item;
    s.text = std::move(text);
    return s;
  }
  /// Past the first step's wait.
  void BeginSteps() { Step(Tutorial::kFirstStepDelay / 0.1f + 2, 0.1f); }
  // Asks the instance slot and not the tutorial pointer, which is no longer valid once the
  // tutorial has ended and been destroyed.
  bool Gone() const { return !Tutorial::Instance; }
  // Null when there is no current label. It needs a live tutorial, so check Gone first where the
  // last step may have completed.
  TutorialTaskUI* Label() const { return tutorial->currentTaskUi.TryGet(); }

  UiEvents* unlocks = nullptr;
  engine::ui::RectTransform* canvas = nullptr;
  engine::Object* tasks = nullptr;
  engine::ui::RectTransform* arrow = nullptr;
  Tutorial* tutorial = nullptr;
  InventoryItem rock;
};

TEST_F(TutorialTest, WithTheSettingOffNothingRuns) {
  // Must be switched off before Make, which activates the tutorial.
  CurrentSettings::Instance->tutorial = false;
  Make({Step0(State::Inventory)});
  Step();
  Step();
  EXPECT_TRUE(Gone());
  EXPECT_FALSE(arrow->GetObject().ActiveSelf());
  EXPECT_EQ(tasks->ChildCount(), 0u);
}

TEST_F(TutorialTest, WithNoStepsItEndsFiveSecondsAfterThePlayerExists) {
  Spawn();
  Make({});
  // 45 steps of 0.1 s make 4.5 s, and ten more bring it to 5.5 s, on either side of the five
  // seconds.
  Step(45, 0.1f);
  EXPECT_FALSE(Gone());
  Step(10, 0.1f);
  EXPECT_TRUE(Gone());
}

TEST_F(TutorialTest, ItWaitsForTheLocalPlayer) {
  Make({});
  // 8 s is longer than the whole wait of an empty tutorial, so time alone does not start it.
  Step(80, 0.1f);
  EXPECT_FALSE(tutorial->started);
  Spawn();
  Step();
  EXPECT_TRUE(tutorial->started);
}

TEST_F(TutorialTest, AnItemHeldAlreadyCompletesItsStepAtOnceAndTheNextBegins) {
  unlocks->unlockedHard[kRockId] = true;
  Spawn();
  Make({Step0(State::Unlock, &rock, "one"), Step0(State::Build, nullptr, "two")});
  BeginSteps();
  // progress counts the steps begun, not those completed: the first was done on arrival and the
  // second is now running, which gives 2.
  EXPECT_EQ(tutorial->progress, 2);
  ASSERT_NE(tutorial->CurrentStep(), nullptr);
  EXPECT_EQ(tutorial->CurrentStep()->state, State::Build);
  ASSERT_NE(Label(), nullptr);
  EXPECT_EQ(Label()->item->text, "two");

  Step(10, 0.1f);
  EXPECT_EQ(tutorial->progress, 2) << "a build step waits for the workbench";
  // This flag alone completes a build step. As it is the last step, the tutorial then removes
  // itself.
  tutorial->stationPlaced = true;
  Step();
  EXPECT_TRUE(Gone());
}

TEST_F(TutorialTest, AnUnlockStepWithoutATargetHidesTheArrowAndStillCompletes) {
  Spawn();
  Make({Step0(State::Unlock, &rock)});
  BeginSteps();
  EXPECT_EQ(tutorial->progress, 1);
  EXPECT_FALSE(arrow->GetObject().ActiveSelf());
  // The unlock state is looked at again while the step runs, so a change made later completes it
  // within a frame.
  unlocks->unlockedHard[kRockId] = true;
  Step();
  EXPECT_TRUE(Gone());
}

TEST_F(TutorialTest, AHotbarStepWaitsForTheBagWindow) {
  // There is no bag window in this scene: it is never open, so the step never completes.
  Spawn();
  Make({Step0(State::Hotbar, &rock)});
  BeginSteps();
  Step(20, 0.1f);
  EXPECT_EQ(tutorial->progress, 1);
  EXPECT_FALSE(Gone());
}

TEST_F(TutorialTest, ADoneTaskIsTickedThenFadesAndGoes) {
  Spawn();
  Make({Step0(State::Build), Step0(State::Build)});
  BeginSteps();
  TutorialTaskUI* first = Label();
  ASSERT_NE(first, nullptr);
  // The Ref tells whether the label still exists. The plain pointer may be followed only while the
  // Ref is true.
  engine::Ref<TutorialTaskUI> label(first);
  tutorial->ContinueTutorial();
  EXPECT_NE(Label(), first);
  // After 1 s the text is more than half faded but the label still exists. After 1.8 s in all it
  // is gone.
  Step(10, 0.1f);
  ASSERT_TRUE(label) << "the label fades for its fade time";
  EXPECT_LT(first->item->FadeAlpha(), 0.5f);
  Step(8, 0.1f);
  EXPECT_FALSE(label);
}

TEST_F(TutorialTest, TheLabelShowsTheBoundKeys) {
  // The bindings are static and shared between tests, so they are set here and not taken from
  // whatever ran before.
  InputManager::inventory = engine::KeyCode::Tab;
  InputManager::rightClick = engine::KeyCode::Mouse1;
  std::string inv = "[" + InputManager::Name(engine::KeyCode::Tab) + "]";
  std::string build = "[" + InputManager::Name(engine::KeyCode::Mouse1) + "]";
  EXPECT_EQ(Tutorial::WithKeys("按 [inv] 打开背包"), "按 " + inv + " 打开背包");
  // Each occurrence is replaced, also when a marker is repeated. [m2] gives the rightClick key and
  // [inv] the inventory key, while text without a marker comes back unchanged.
  EXPECT_EQ(Tutorial::WithKeys("[m2] and [m2], [inv]"), build + " and " + build + ", " + inv);
  EXPECT_EQ(Tutorial::WithKeys("捡起地上的石头"), "捡起地上的石头");
}

TEST_F(TutorialTest, TheArrowStaysInsideTheCanvasAndPointsAtThingsBehindTheCamera) {
  auto& eye = engine::Object::Create("Eye");
  eye.transform().SetPosition(glm::vec3(0, 10, 0));
  eye.transform().SetForward(glm::vec3(0, 0, 1));
  auto& camera = eye.Add<engine::Camera>();
  Step();
  // The farthest the arrow may be from the centre on each axis: half the canvas, scaled by
  // kArrowEdge.
  glm::vec2 half = canvas->Size() * 0.5f * Tutorial::kArrowEdge;

  // The target is straight ahead at the height of the camera, so it lands on the centre, which is
  // (0, 0) in these coordinates.
  glm::vec2 ahead = Tutorial::ArrowPosition(camera, glm::vec3(0, 10, 50), *canvas);
  EXPECT_NEAR(ahead.x, 0, 0.5f);
  EXPECT_NEAR(ahead.y, 0, 0.5f);

  // Behind and to the right: the arrow goes to the right edge, not to a mirrored point at the left.
  glm::vec2 behind = Tutorial::ArrowPosition(camera, glm::vec3(30, 10, -50), *canvas);
  // Dividing by a negative depth flips the sign of a projected point, so a plain projection would
  // put this target at the left. The exact match shows that x is held at the limit, while y only
  // has to lie within its own.
  EXPECT_FLOAT_EQ(behind.x, half.x);
  EXPECT_LE(std::abs(behind.y), half.y);
}

}  // namespace
}  // namespace borl
