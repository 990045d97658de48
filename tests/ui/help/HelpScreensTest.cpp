// The questionnaire, the feedback form and the help pages in the real menu and match scenes: what each sends,
// what it asks for before it does, what it shows when it cannot, and when the menu offers the questionnaire.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "content/MenuSceneFixture.h"
#include "engine/system/KeyValueStore.h"
#include "engine/ui/Driver.h"
#include "engine/ui/Text.h"
#include "online/login/GlobalDefine.h"
#include "online/login/LoginHelper.h"
#include "online/login/LoopbackOnline.h"
#include "online/protocol/OuterOpcode.h"
#include "online/room/ServerGameConfig.h"
#include "player/bindings/InputManager.h"
#include "ui/help/HelpText.h"
#include "ui/help/UIMenuFeedback.h"
#include "ui/help/UIMenuQuestion.h"
#include "ui/hub/UIManager.h"

namespace borl::test {
namespace {

using MenuType = UIMenuBase::MenuType;

// Fill replaces a known name in braces with the key bound to it. An unknown name such as {nothing}
// and an opening brace without its partner come through unchanged, so a stray brace in a help page
// costs no text.
TEST(HelpText, NamesTheKeysBoundNow) {
  // The binding is a static shared by every test in the process, and this test has no fixture to
  // reset it, so the old key is kept and put back by hand.
  engine::KeyCode jump = InputManager::jump;
  InputManager::jump = engine::KeyCode::J;
  EXPECT_EQ(HelpText::Fill("{jump} 跳跃，{leftClick} 使用，{nothing} 与 {"), "J 跳跃，鼠标左键 使用，{nothing} 与 {");
  InputManager::jump = jump;
  // Four placeholders with nothing between them give four letters with nothing between them, so
  // Fill adds no separator of its own.
  EXPECT_EQ(HelpText::Fill("{forward}{left}{backwards}{right}"), "WASD");
}

class HelpScreensTest : public MenuSceneTest {
 protected:
  // Login state and the server address live in singletons that outlast the scene. They are cleared
  // before the base class takes the scene down, so the next test starts offline and without an
  // address.
  void TearDown() override {
    LoginHelper::ResetForTest();
    ClientStaticConfig::ins() = {};
    MenuSceneTest::TearDown();
  }
  // Network replies arrive in real time, so this alternates frames of one millisecond of game time
  // with real sleeps, for at most five seconds. The condition is evaluated once more at the end,
  // so the result describes the state after the last frame.
  bool WaitFor(const std::function<bool()>& done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < until) {
      Step(1, 1e-3f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  // The address has to be set before the menu loads, because loading it is what starts the login
  // here. The function is void because ASSERT macros return from the function that holds them.
  void LogIn(LoopbackOnline& server) {
    ClientStaticConfig::ins() = {server.RealmAddress(), "314159"};
    LoadMenu();
    ASSERT_TRUE(WaitFor([] { return ServerGameConfig::ins().mLogin; }));
    // A new account is asked for its name first.
    UIMenuBase* nameEntry = hub().GetMenu(MenuType::PlayerInfo);
    // The name entry opens some frames after the login flag is set, hence a second wait. It must
    // be closed, or it would lie over the menu whose buttons the tests press.
    ASSERT_TRUE(WaitFor([&] { return hub().IsOverlayMenu(nameEntry); }));
    nameEntry->UIResponse_Close();
    Step();
  }
  // Returns copies, so a caller may keep one after the list is gone. The downcast relies on the
  // filter by opcode just before it.
  std::vector<proto::C2G_Feedback_Ntt> Feedback(const LoopbackOnline& server) {
    std::vector<proto::C2G_Feedback_Ntt> sent;
    for (const auto& m : server.Messages(OuterOpcode::C2G_Feedback_Ntt))
      sent.push_back(static_cast<const proto::C2G_Feedback_Ntt&>(*m.message));
    return sent;
  }
  UIManager& hub() { return *UIManager::Instance(); }
  UIMenuFeedback& form() { return *hub().GetMenu<UIMenuFeedback>(MenuType::Feedback); }
  UIMenuQuestion& questionnaire() { return *hub().GetMenu<UIMenuQuestion>(MenuType::Question); }
  engine::KeyValueStore& Store() { return runtime().Service<engine::KeyValueStore>(); }
  // Finds the field by its placeholder and presses it first, since typed text goes to whichever
  // field has the focus.
  void Fill(const std::string& placeholder, const std::string& text) {
    Press(placeholder);
    engine::ui::Driver::Type(text);
    Step();
  }
  /// Answers every question: the first option of each choice, `text` in the text question.
  void AnswerAll(const std::string& text) {
    // Calls the items directly instead of pressing them on screen. A tap on a multiple choice
    // toggles it, so running this twice would clear those answers again.
    for (auto& q : questionnaire().questions) {
      if (q->questionType == UIQuestionItem::QuestionType::Fill) {
        q->m_InputField->SetText(text);
      } else {
        q->OnClickItem(0);
      }
    }
  }
};

// Runs without a server. The fields are completed one at a time, so each press of the send button
// reaches exactly the next check: contact, then message, then connection.
TEST_F(HelpScreensTest, TheFeedbackFormAsksForBothFieldsAndStaysWhenItCannotSend) {
  LoadMenu();
  Press("反馈");
  ASSERT_TRUE(hub().IsOverlayMenu(&form()));
  Press("发送");
  EXPECT_TRUE(Shows("联系方式不能为空")) << "the contact is asked for first, the message being empty too";
  Fill("遇到的问题", "船开得太慢");
  Press("发送");
  EXPECT_TRUE(Shows("联系方式不能为空"));
  Fill("QQ、微信或邮箱", "12345");
  // The contact is now filled, so emptying the message leaves it as the only thing missing.
  form().contentInput->SetText("");
  Press("发送");
  EXPECT_TRUE(Shows("信息内容不能为空"));
  form().contentInput->SetText("船开得太慢");
  Press("发送");
  EXPECT_TRUE(Shows("网络连接中断，请重试"));
  EXPECT_TRUE(hub().IsOverlayMenu(&form())) << "an unsent form stays open";
  Press("Close");
  EXPECT_FALSE(hub().IsOverlayMenu(&form()));
  Press("反馈");
  EXPECT_EQ(form().contactInput->Value(), "12345") << "the texts are kept between openings";
}

TEST_F(HelpScreensTest, ASentFeedbackCarriesTheMachineAndCloses) {
  LoopbackOnline server;
  LogIn(server);
  Press("反馈");
  Fill("遇到的问题", "船开得太慢");
  Fill("QQ、微信或邮箱", "12345");
  Press("发送");
  EXPECT_TRUE(Shows("发送成功!"));
  EXPECT_FALSE(hub().IsOverlayMenu(&form()));
  // The form closes as soon as the message is handed over, before the server has it, so the
  // arrival needs its own wait.
  ASSERT_TRUE(WaitFor([&] { return !Feedback(server).empty(); }));
  proto::C2G_Feedback_Ntt sent = Feedback(server).front();
  EXPECT_EQ(sent.suggestion(), "船开得太慢");
  EXPECT_EQ(sent.contact(), "12345");
  // The memory size travels as text. std::stoll throws when it does not start with a number, so
  // this checks the format as well as the value.
  EXPECT_GT(std::stoll(sent.ramsize()), 0);
  EXPECT_FALSE(sent.osv().empty());
}

TEST_F(HelpScreensTest, TheQuestionnaireIsDoneOnlyOnceItsAnswersAreOnTheirWay) {
  LoadMenu();
  // Opened directly, because the menu does not offer the questionnaire on a first start.
  hub().AddOverlayMenu(&questionnaire());
  Step(2);
  ASSERT_EQ(questionnaire().questions.size(), 5u);
  Press("提交");
  EXPECT_TRUE(Shows("需要填写所有的问题才能提交！"));

  // This also taps option 0 of the multiple choice, which is why the single tap below clears it.
  AnswerAll("ok");
  // Several choices: the same option tapped twice is unanswered again.
  UIQuestionItem& several = *questionnaire().questions[2];
  ASSERT_EQ(several.questionType, UIQuestionItem::QuestionType::Multiple);
  several.OnClickItem(0);
  EXPECT_FALSE(several.CheckSelect());
  EXPECT_EQ(several.images[0]->color, UIQuestionItem::kNotChosen);
  // Choosing another option makes the question answered again. Without it the next submit would
  // stop at the missing answer and never get as far as the connection.
  several.OnClickItem(3);
  EXPECT_EQ(several.images[3]->color, UIQuestionItem::kChosen);

  // No connection for the text answer: nothing is stored and the questionnaire stays.
  Press("提交");
  EXPECT_TRUE(Shows("网络连接中断，请重试"));
  EXPECT_TRUE(hub().IsOverlayMenu(&questionnaire()));
  EXPECT_NE(Store().GetInt(UIMenuQuestion::kDoneKey), UIMenuQuestion::kDone);
}

TEST_F(HelpScreensTest, ASubmittedQuestionnaireSendsItsTextAnswerAndIsNotOfferedAgain) {
  LoopbackOnline server;
  LogIn(server);
  hub().AddOverlayMenu(&questionnaire());
  Step(2);
  AnswerAll("ok");
  Press("提交");
  EXPECT_FALSE(hub().IsOverlayMenu(&questionnaire()));
  EXPECT_EQ(Store().GetInt(UIMenuQuestion::kDoneKey), UIMenuQuestion::kDone);
  ASSERT_TRUE(WaitFor([&] { return !Feedback(server).empty(); }));
  // The sent text names the question and the option and then carries the typed answer. The choices
  // are not part of it.
  EXPECT_EQ(Feedback(server).front().suggestion(), "version:2.08.0 question5 option-1//content:ok");
  EXPECT_TRUE(Feedback(server).front().contact().empty());

  runtime().LoadScene("Menu");  // back from a match
  Step(3);
  // Longer than the 0.6 seconds after which the next test sees an offer, so a questionnaire that
  // was still coming would be open by now.
  Advance(1);
  EXPECT_FALSE(hub().IsOverlayMenu(hub().GetMenu(MenuType::Question)));
}

TEST_F(HelpScreensTest, TheMenuOffersTheQuestionnaireOnTheFirstReturnMadeWhileLoggedIn) {
  auto offered = [this] { return hub().IsOverlayMenu(hub().GetMenu(MenuType::Question)); };
  // Reloading the scene stands for coming back from a match. Both helpers look the hub up on each
  // call, so no pointer is carried over a scene load.
  auto comeBack = [this] {
    runtime().LoadScene("Menu");
    Step(3);
    Advance(0.6f);
  };
  LoadMenu();
  Advance(1);
  EXPECT_FALSE(offered()) << "not on the first start";
  comeBack();
  EXPECT_FALSE(offered()) << "not while offline";

  LoopbackOnline server;
  ClientStaticConfig::ins() = {server.RealmAddress(), "314159"};
  // The menu was loaded before there was an address, so the login is requested through the
  // reconnect flag instead of another load.
  ServerGameConfig::ins().mReConnect = true;
  ASSERT_TRUE(WaitFor([] { return ServerGameConfig::ins().mLogin; }));
  comeBack();
  ASSERT_TRUE(offered());
  // Closed without being submitted, and the following return still offers nothing.
  hub().GetMenu(MenuType::Question)->UIResponse_Close();
  comeBack();
  EXPECT_FALSE(offered()) << "once a run";
}

}  // namespace
}  // namespace borl::test
