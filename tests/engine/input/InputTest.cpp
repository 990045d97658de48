/*
 * Feeds made-up key, mouse, finger and window events to the input system and checks what game code
 * reads from it. Events are handed in between frames and take effect in the next Step, which also
 * ends the one-frame states of the frame before, such as key presses, releases and mouse movement.
 * Text focus, consumed presses and axis setup act on the queries themselves, so they show without
 * another frame.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "support/EngineTest.h"

namespace {

using borl::test::EngineTest;
using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vec2;

class InputTest : public EngineTest {
 protected:
  Input& in() { return Input::Get(); }
};

TEST_F(InputTest, KeyIsDownOneFrameHeldUntilReleasedAndUpOneFrame) {
  in().InjectKey(KeyCode::W, true);
  Step();
  EXPECT_TRUE(in().GetKeyDown(KeyCode::W));
  EXPECT_TRUE(in().GetKey(KeyCode::W));
  // Nothing new arrives before this frame: the press ends by itself, while the key stays held
  // until a release comes in.
  Step();
  EXPECT_FALSE(in().GetKeyDown(KeyCode::W));
  EXPECT_TRUE(in().GetKey(KeyCode::W));
  in().InjectKey(KeyCode::W, true, true);  // keyboard repeat: not a new press
  Step();
  EXPECT_FALSE(in().GetKeyDown(KeyCode::W));
  EXPECT_TRUE(in().RawKeyPressedOrRepeated(KeyCode::W));
  in().InjectKey(KeyCode::W, false);
  Step();
  EXPECT_TRUE(in().GetKeyUp(KeyCode::W));
  EXPECT_FALSE(in().GetKey(KeyCode::W));
  Step();
  EXPECT_FALSE(in().GetKeyUp(KeyCode::W));
}

TEST_F(InputTest, PressAndReleaseBetweenTwoFramesStillCountsAsAPress) {
  in().InjectKeyTap(KeyCode::E);
  // Both edges fall into this one frame, so down and up are true together while the key does not
  // count as held.
  Step();
  EXPECT_TRUE(in().GetKeyDown(KeyCode::E));
  EXPECT_TRUE(in().GetKeyUp(KeyCode::E));
  EXPECT_FALSE(in().GetKey(KeyCode::E));
}

TEST_F(InputTest, TextFocusHoldsKeysBackExceptReturnEscapeAndTab) {
  in().SetTextFocus(true);
  for (KeyCode k :
       {KeyCode::W, KeyCode::Space, KeyCode::M, KeyCode::Return, KeyCode::Escape, KeyCode::Tab, KeyCode::Mouse0}) {
    in().InjectKey(k, true);
  }
  Step();
  EXPECT_FALSE(in().GetKeyDown(KeyCode::W));
  EXPECT_FALSE(in().GetKey(KeyCode::Space));
  EXPECT_FALSE(in().GetKeyDown(KeyCode::M));
  EXPECT_EQ(in().GetAxisRaw("Vertical"), 0.0f);
  EXPECT_TRUE(in().RawKeyDown(KeyCode::W));  // the field itself still reads it
  EXPECT_TRUE(in().GetKeyDown(KeyCode::Return));
  EXPECT_TRUE(in().GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(in().GetKeyDown(KeyCode::Tab));
  EXPECT_TRUE(in().GetKeyDown(KeyCode::Mouse0));
  in().SetTextFocus(false);
  // No frame runs between letting go of the focus and this query. Focus therefore only masks the
  // answers, and the key state beneath it keeps being tracked.
  EXPECT_TRUE(in().GetKey(KeyCode::W));  // held keys show again once the field lets go
  EXPECT_EQ(in().GetAxisRaw("Vertical"), 1.0f);
}

TEST_F(InputTest, AnEscapePressHasOneConsumer) {
  in().InjectKey(KeyCode::Escape, true);
  Step();
  EXPECT_TRUE(in().ConsumeKeyDown(KeyCode::Escape));
  EXPECT_FALSE(in().ConsumeKeyDown(KeyCode::Escape));
  // Consuming takes the press away from plain GetKeyDown queries too, but the key still reads as
  // held.
  EXPECT_FALSE(in().GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(in().GetKey(KeyCode::Escape));
  // Release and new press reach the same frame. The press must count as new although the last one
  // was consumed.
  in().InjectKey(KeyCode::Escape, false);
  in().InjectKey(KeyCode::Escape, true);
  Step();
  EXPECT_TRUE(in().ConsumeKeyDown(KeyCode::Escape));  // the next press is a new one
}

TEST_F(InputTest, AxesEaseTowardsTheirKeysAndButtonsFollowTheirKeys) {
  in().InjectKey(KeyCode::D, true);
  Step(1, 0.1f);
  // The axis moves 3 units per second, so 0.1 s gives 0.3. Five more such frames would reach 1.8,
  // but it stops at exactly 1.
  EXPECT_NEAR(in().GetAxis("Horizontal"), 0.3f, 1e-4f);
  EXPECT_EQ(in().GetAxisRaw("Horizontal"), 1.0f);
  Step(5, 0.1f);
  EXPECT_EQ(in().GetAxis("Horizontal"), 1.0f);
  in().InjectKey(KeyCode::D, false);
  in().InjectKey(KeyCode::LeftArrow, true);  // the alternative negative key; snaps through zero
  Step(1, 0.1f);
  // Turning from 1 to the negative key first drops the axis to 0 and then moves it by 0.3. Without
  // the snap it would still read 0.7.
  EXPECT_NEAR(in().GetAxis("Horizontal"), -0.3f, 1e-4f);

  in().InjectKey(KeyCode::Space, true);
  Step();
  EXPECT_TRUE(in().GetButtonDown("Jump"));
  EXPECT_TRUE(in().GetButton("Jump"));
  EXPECT_THROW(in().GetAxis("Nope"), std::invalid_argument);

  engine::AxisSetup custom;
  custom.name = "Jump";
  custom.positive = KeyCode::J;
  // Replaces the axis of the same name. Space is still held, so Jump reads false only if its old
  // key no longer counts.
  in().SetAxis(custom);
  EXPECT_FALSE(in().GetButton("Jump"));
}

TEST_F(InputTest, MouseDeltaWheelAndCursorLock) {
  in().InjectMouseMove(Vec2(100, 100));
  Step();
  // The first move gave a known starting point, so the delta is the difference of the two: (130 -
  // 100, 90 - 100). The "Mouse X" axis scales the 30 by 0.1.
  in().InjectMouseMove(Vec2(130, 90));
  in().InjectWheel(Vec2(0, 2));
  Step();
  EXPECT_EQ(in().MouseDelta(), Vec2(30, -10));
  EXPECT_EQ(in().Wheel(), Vec2(0, 2));
  EXPECT_NEAR(in().GetAxis("Mouse X"), 3.0f, 1e-5f);
  Step();
  EXPECT_EQ(in().MouseDelta(), Vec2(0));
  in().SetCursorLocked(true);
  EXPECT_TRUE(in().CursorLocked());
  in().InjectRelativeMotion(Vec2(5, 0));
  Step();
  EXPECT_EQ(in().MouseDelta(), Vec2(5, 0));
}

TEST_F(InputTest, FingersGoThroughTheirPhasesAndIdsAreReused) {
  in().InjectFinger(0, TouchPhase::Began, Vec2(10, 10));
  in().InjectFinger(1, TouchPhase::Began, Vec2(50, 50));
  Step();
  ASSERT_EQ(in().TouchCount(), 2);
  EXPECT_EQ(in().GetTouch(0).phase, TouchPhase::Began);
  Step();
  EXPECT_EQ(in().GetTouch(0).phase, TouchPhase::Stationary);
  in().InjectFinger(1, TouchPhase::Moved, Vec2(60, 50));
  in().InjectFinger(0, TouchPhase::Ended, Vec2(10, 10));
  Step();
  EXPECT_EQ(in().GetTouch(1).delta, Vec2(10, 0));
  // An ended finger stays in the list for this one frame, so that its end can be seen, and is gone
  // in the next.
  EXPECT_EQ(in().GetTouch(0).phase, TouchPhase::Ended);
  Step();
  ASSERT_EQ(in().TouchCount(), 1);
  // The index is a place in the list and not the finger's id: with finger 0 gone, finger 1 moves
  // up to index 0.
  EXPECT_EQ(in().GetTouch(0).fingerId, 1);
  EXPECT_THROW(in().GetTouch(3), std::out_of_range);
}

TEST_F(InputTest, WindowEventsArriveInPixelsFromTheBottomLeft) {
  in().SetScreenSize(Vec2(800, 600));
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_LSHIFT;
  in().HandleSdlEvent(e);
  // Clears the event before it is reused, as the fields of SDL's event types share the same
  // memory.
  e = {};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 100;
  e.motion.y = 50;
  in().HandleSdlEvent(e);
  e = {};
  e.type = SDL_FINGERDOWN;
  // SDL's own finger ids can be large; the first finger down is reported as 0.
  e.tfinger.fingerId = 987654;
  e.tfinger.x = 0.25f;
  e.tfinger.y = 0.25f;
  in().HandleSdlEvent(e);
  e = {};
  e.type = SDL_TEXTINPUT;
  std::snprintf(e.text.text, sizeof(e.text.text), "%s", "你好");
  in().HandleSdlEvent(e);
  Step();
  EXPECT_TRUE(in().GetKeyDown(KeyCode::LeftShift));
  // Window y runs downwards, so 50 from the top of 600 becomes 550. The finger comes as fractions
  // of the window: 0.25 x 800 = 200 across and (1 - 0.25) x 600 = 450 up.
  EXPECT_EQ(in().MousePosition(), Vec2(100, 550));
  ASSERT_EQ(in().TouchCount(), 1);
  EXPECT_EQ(in().GetTouch(0).fingerId, 0);
  EXPECT_EQ(in().GetTouch(0).position, Vec2(200, 450));
  EXPECT_EQ(in().TypedText(), "你好");
}

}  // namespace
