/*
 * Drives a text field and a button with injected keys, text and clicks, and checks the value, the
 * focus and the order of callbacks. The field's end and submit events and the button's click
 * append to one log, so their order can be compared. Type and Press queue input and then run a
 * frame to deliver it. Tests that need two inputs in one frame call the input object directly.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Kit.h"

namespace {

using borl::test::UiTest;
using engine::KeyCode;
using engine::Object;
using engine::Vec2;
using namespace engine::ui;

class TextFieldTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    root = &MakeCanvas().GetObject();
    field = &kit::MakeTextField(*root, "名字");
    RectTransform::Of(field->GetObject()).anchoredPosition = Vec2(0, 100);
    button = &kit::MakeButton(*root, "确定");
    RectTransform::Of(button->GetObject()).anchoredPosition = Vec2(0, -100);
    field->onEndEdit.AddListener([this](const std::string& s) { log.push_back("end:" + s); });
    field->onSubmit.AddListener([this](const std::string& s) { log.push_back("submit:" + s); });
    // Reads the field at the moment of the click, which shows what value a button's handler would
    // see.
    button->onClick.AddListener([this] { log.push_back("click:" + field->Value()); });
  }
  void Type(const std::string& s) {
    input().InjectText(s);
    Step();
  }
  void Press(KeyCode k) {
    input().InjectKeyTap(k);
    Step();
  }
  Object* root = nullptr;
  TextField* field = nullptr;
  Button* button = nullptr;
  std::vector<std::string> log;
};

TEST_F(TextFieldTest, PressingAnotherControlEndsTheEditBeforeItsClick) {
  Click(RectTransform::Of(field->GetObject()).ScreenCenter());
  ASSERT_TRUE(field->IsFocused());
  Type("小岛");
  Click(RectTransform::Of(button->GetObject()).ScreenCenter());
  EXPECT_EQ(log, (std::vector<std::string>{"end:小岛", "click:小岛"}));
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(input().HasTextFocus());
}

TEST_F(TextFieldTest, ReturnSubmitsAndEndsTheEditAndStillReachesTheOwner) {
  field->ActivateInputField();  // focus by code
  Step();
  Type("hello");
  input().InjectKeyTap(KeyCode::Return);
  Step();
  // Return gives submit first and end second. Losing focus to a click elsewhere, or to Escape,
  // gives end alone.
  EXPECT_EQ(log, (std::vector<std::string>{"submit:hello", "end:hello"}));
  EXPECT_TRUE(input().GetKeyDown(KeyCode::Return));
  EXPECT_FALSE(field->IsFocused());
}

TEST_F(TextFieldTest, FocusedFieldKeepsKeysFromTheGame) {
  field->ActivateInputField();
  // The held key and its text arrive in one frame, as from a keyboard: the field takes the text
  // and keeps the key to itself.
  input().InjectKey(KeyCode::W, true);
  input().InjectText("w");
  Step();
  EXPECT_FALSE(input().GetKey(KeyCode::W));
  EXPECT_EQ(field->Value(), "w");
  Press(KeyCode::Escape);
  EXPECT_EQ(log, (std::vector<std::string>{"end:w"}));
  EXPECT_TRUE(input().GetKey(KeyCode::W));  // the held key reaches the game once the field lets go
}

TEST_F(TextFieldTest, EditingWorksOnCharactersNotBytes) {
  field->ActivateInputField();
  Type("背包ab");
  // The caret starts after b. Backspace leaves 背包a with the caret at 3, the arrow moves it to 2,
  // and the next Backspace takes the whole of 包, three bytes, leaving the caret at 1.
  Press(KeyCode::Backspace);
  Press(KeyCode::LeftArrow);
  Press(KeyCode::Backspace);
  EXPECT_EQ(field->Value(), "背a");
  EXPECT_EQ(field->CaretPosition(), 1);
  Press(KeyCode::Home);
  Press(KeyCode::Delete);
  EXPECT_EQ(field->Value(), "a");
  input().InjectKey(KeyCode::LeftShift, true);
  // Home and Delete left the caret at 0, before the a, so Shift with End selects 0 to 1 and the
  // text typed next replaces it.
  input().InjectKeyTap(KeyCode::End);
  Step();
  EXPECT_EQ(field->SelectionRange(), (std::pair<int, int>{0, 1}));
  input().InjectKey(KeyCode::LeftShift, false);
  Type("新");
  EXPECT_EQ(field->Value(), "新");
  Type("\xFFz\n");  // an invalid byte and a line feed in a single-line field
  EXPECT_EQ(field->Value(), "新\xEF\xBF\xBDz");
}

TEST_F(TextFieldTest, CharacterLimitCountsCharacters) {
  field->characterLimit = 3;
  field->ActivateInputField();
  Type("一二三四五");
  EXPECT_EQ(field->Value(), "一二三");
  field->SetText("abcdef");
  EXPECT_EQ(field->Value(), "abc");
}

TEST_F(TextFieldTest, ReadOnlyFieldFocusesButDoesNotChange) {
  field->SetText("玩家1");
  field->readOnly = true;
  field->ActivateInputField();
  Type("x");
  Press(KeyCode::Backspace);
  EXPECT_EQ(field->Value(), "玩家1");
  EXPECT_TRUE(field->IsFocused());
}

TEST_F(TextFieldTest, CompositionShowsInPlaceUntilCommitted) {
  field->ActivateInputField();
  Type("我");
  input().InjectComposition("men", 3);
  Step();
  EXPECT_EQ(field->Value(), "我");
  EXPECT_EQ(field->textComponent->text, "我men");
  input().InjectText("们");
  Step();
  EXPECT_EQ(field->Value(), "我们");
  EXPECT_EQ(field->textComponent->text, "我们");
}

TEST_F(TextFieldTest, ValueChangesAreReportedAndTheKeyThatFocusesIsNotAnEdit) {
  int changes = 0;
  field->onValueChanged.AddListener([&](const std::string&) { ++changes; });
  // An owner that opens the field on Return, as a chat box does.
  input().InjectKeyTap(KeyCode::Return);
  Step();
  // The tap of Return belongs to the frame that opens the field. If the field took it as its own,
  // it would submit and drop the focus at once.
  field->ActivateInputField();
  EXPECT_TRUE(field->IsFocused());
  Step();
  EXPECT_TRUE(field->IsFocused());
  Type("ok");
  Type("!");
  // One report per typed piece, not per character: "ok" and "!" make two.
  EXPECT_EQ(changes, 2);
  field->SetTextWithoutNotify("quiet");
  EXPECT_EQ(changes, 2);
}

TEST_F(TextFieldTest, DisablingTheFieldEndsTheEdit) {
  field->ActivateInputField();
  Type("a");
  field->GetObject().SetActive(false);
  // No Step comes between: turning the object off ends the edit and gives up the text focus within
  // the call.
  EXPECT_EQ(log, (std::vector<std::string>{"end:a"}));
  EXPECT_FALSE(input().HasTextFocus());
}

}  // namespace
