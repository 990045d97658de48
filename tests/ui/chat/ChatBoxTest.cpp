// The match's chat on the host of a three-player match (slots 0, 1 and 2 at accounts 0, 10 and 20): lines in
// and out, the filter, the commands and their prediction, the purge, and the keys that open and close it.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "content/screens/chat/ChatScreen.h"
#include "engine/input/Input.h"
#include "engine/system/Clipboard.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Utf8.h"
#include "items/ItemsMatch.h"
#include "net/server/Player.h"
#include "player/PlayerManager.h"
#include "player/panel/OtherInput.h"
#include "player/vitals/PlayerStatus.h"
#include "ui/chat/ChatBox.h"

namespace borl {
namespace {

// Each test starts from a fresh three-player match in which this process is the host. SetUp makes
// one player object per slot, builds the chat box on a new canvas and drops whatever was relayed
// so far, so Heard() returns only what the test itself caused. Input goes in as injected keys and
// text, each followed by a step, or through direct calls to SendMessage and AppendMessage. Results
// are read from the one block of text behind Lines() and from the packets relayed to the other
// accounts.
constexpr uint64_t kSlot1 = 10;
constexpr uint64_t kSlot2 = 20;

class ChatBoxTest : public test::ItemsMatch {
 public:
  void SetUp() override {
    ItemsMatch::SetUp();
    StartMatch(3);
    BecomeHost();
    for (int32_t slot = 0; slot < 3; ++slot) {
      engine::Object& object = engine::Object::Create("Player" + std::to_string(slot));
      record[slot] = &object.Add<PlayerManager>();
      // Bob's capital letter matters: "/kick bob" and "/kick bo" must find him whatever the case
      // of the typed name.
      record[slot]->username = slot == 1 ? "Bob" : "p" + std::to_string(slot);
      GameManager::players[slot] = object;
      // The name goes to both the client's record and the server's player, so no test depends on
      // which of the two a line or a kick reads. A slot without a server player is skipped.
      if (auto player = Server::PlayerOf(slot)) player->username = record[slot]->username;
    }
    auto& canvas = engine::Object::Create("Hud").Add<engine::ui::Canvas>();
    content::BuildChatBox(canvas.GetObject());
    // The step lets the new chat box start up. Packets relayed while the match was set up are then
    // dropped, so the exact counts in the tests begin at zero.
    Step();
    relayed.clear();
  }
  void TearDown() override {
    // The player list is static and refers to this match's objects, so it is emptied before the
    // base class ends the match.
    GameManager::players.clear();
    ItemsMatch::TearDown();
  }

  static ChatBox& Chat() { return *ChatBox::Instance; }
  // This is a reference to the live text, not a copy: a test that compares before and after must
  // copy it first, as `before` does below.
  static const std::string& Lines() { return Chat().messages->text; }
  static engine::ui::TextField& Field() { return *Chat().inputField; }
  void Tap(engine::KeyCode key) {
    engine::Input::Get().InjectKeyTap(key);
    Step();
  }
  void Type(const std::string& text) {
    engine::Input::Get().InjectText(text);
    Step();
  }
  /// The chat lines relayed to `account`, as (sender, name, text).
  std::vector<std::tuple<int32_t, std::string, std::string>> Heard(uint64_t account) const {
    std::vector<std::tuple<int32_t, std::string, std::string>> out;
    for (const Bytes& fields : Relayed(account, ServerPackets::SendMessage)) {
      Packet p(fields);
      // The fields are read in the order they were written. The name is read in its own statement
      // because C++ does not fix the order in which arguments are evaluated: two reads inside
      // emplace_back could swap name and text.
      int32_t from = p.ReadInt();
      std::string name = p.ReadString();
      out.emplace_back(from, name, p.ReadString());
    }
    return out;
  }

  PlayerManager* record[3] = {};
};

TEST_F(ChatBoxTest, ATypedLineIsTrimmedShownAndReachesEveryOtherPlayerWithItsName) {
  const std::string line(150, 'x');
  Tap(engine::KeyCode::Return);
  ASSERT_TRUE(Chat().typing);
  EXPECT_TRUE(Field().IsFocused());
  Type(line);
  Tap(engine::KeyCode::Return);

  const std::string shown(120, 'x');
  EXPECT_FALSE(Chat().typing);
  EXPECT_EQ(Field().Value(), "");
  EXPECT_FALSE(Field().interactable) << "sending closes the field";
  EXPECT_NE(Lines().find("\n" + ChatBox::ColorTag(Chat().localPlayer) + "p0: " + shown), std::string::npos);
  // Finding the first 120 characters does not prove a cut, since all 150 would contain them too.
  // Searching for a 121st does.
  EXPECT_EQ(Lines().find(shown + "x"), std::string::npos);
  for (uint64_t account : {kSlot1, kSlot2}) {
    auto heard = Heard(account);
    ASSERT_EQ(heard.size(), 1u) << account;
    EXPECT_EQ(heard[0], std::make_tuple(0, std::string("p0"), shown));
  }
  EXPECT_TRUE(Heard(0).empty()) << "the sender is not sent its own line";
}

TEST_F(ChatBoxTest, AnotherPlayersLineReachesTheOthersAndIsColouredByWhoSentIt) {
  Send(1, ClientPackets::sendChatMessage, std::string("hello"));
  EXPECT_TRUE(Heard(kSlot1).empty());
  ASSERT_EQ(Heard(kSlot2).size(), 1u);
  EXPECT_EQ(Heard(kSlot2)[0], std::make_tuple(1, std::string("Bob"), std::string("hello")));
  EXPECT_NE(Lines().find(ChatBox::ColorTag(Chat().onlinePlayer) + "Bob: hello"), std::string::npos)
      << "the host's own client shows it";

  // The colour follows the sender's state when the line is added, so the same player now gets the
  // dead colour.
  record[2]->dead = true;
  Chat().AppendMessage(2, "boo", "p2");
  EXPECT_NE(Lines().find(ChatBox::ColorTag(Chat().deadPlayer) + "p2: boo"), std::string::npos);

  const std::string before = Lines();
  Chat().AppendMessage(7, "who?", "ghost");
  Chat().AppendMessage(1, "", "Bob");
  EXPECT_EQ(Lines(), before) << "a player who is not in the match, and an empty line, show nothing";
  Chat().AppendMessage(ChatBox::kSystemSender, "the boat is found", "");
  EXPECT_TRUE(Lines().ends_with("\nthe boat is found")) << "a line of the match has neither colour nor name";
}

TEST_F(ChatBoxTest, InVersusTheLivingDoNotReadTheDead) {
  GameManager::gameSettings.gameMode = GameSettings::GameMode::Versus;
  // Two flags meet here: the sender's death is set on its record, the reader's on this component
  // of the local player's object.
  auto& me = record[0]->GetObject().Add<PlayerStatus>();
  record[2]->dead = true;
  Chat().AppendMessage(2, "from beyond", "p2");
  EXPECT_EQ(Lines().find("from beyond"), std::string::npos);
  Chat().AppendMessage(1, "alive here", "Bob");
  EXPECT_NE(Lines().find("alive here"), std::string::npos);
  me.dead = true;
  // The first attempt left nothing in the text, so finding the words now can only come from this
  // second call.
  Chat().AppendMessage(2, "from beyond", "p2");
  EXPECT_NE(Lines().find("from beyond"), std::string::npos) << "a dead player reads everyone";
}

TEST_F(ChatBoxTest, TheMatchesFilterComesFromItsWordList) {
  ASSERT_FALSE(Chat().profanity.empty());
  EXPECT_EQ(Chat().messages->FadeAlpha(), 0) << "hidden until a line comes";
  Chat().SendMessage("你这个傻逼");
  EXPECT_TRUE(Lines().ends_with("p0: 你这个borl"));
  EXPECT_EQ(std::get<2>(Heard(kSlot1).at(0)), "你这个borl");
  Advance(1.5f);
  EXPECT_NEAR(Chat().inputBackground->FadeAlpha(), 0.2f, 1e-3) << "the closed field stays faint";
}

TEST_F(ChatBoxTest, TheFilterSkipsEmptyAndBrokenPatternsAndReplacesInsideWords) {
  auto& o = engine::Object::Create("Other");
  // The object stays inactive until the list is set, because the patterns are built from the list
  // when it becomes active.
  o.SetActive(false);
  auto& chat = o.Add<ChatBox>();
  // Three of these lines survive. "fu ck" loses its space, the empty and blank lines are dropped,
  // "(" is no valid pattern, "a*" would match the empty string, and "[Bb]ad" loses its carriage
  // return.
  chat.profanityList = "fu ck\n\n   \n(\na*\n[Bb]ad\r\n傻瓜";
  o.SetActive(true);
  EXPECT_EQ(chat.profanity, (std::vector<std::string>{"fuck", "[Bb]ad", "傻瓜"}));
  EXPECT_EQ(chat.Filter("unfuckable Bad 傻瓜们"), "unborlable borl borl们");
  EXPECT_EQ(chat.Filter("Fuck"), "Fuck") << "patterns are case-sensitive";
}

TEST_F(ChatBoxTest, AGameNoticeIsFilteredAndTrimmedLikeATypedLineAndLeavesTheFieldAlone) {
  // With no patterns left, the expected text depends on the length cut alone: 130 characters
  // become 120.
  Chat().profanity.clear();
  Tap(engine::KeyCode::Return);
  Type("half a sen");
  Chat().SendMessage(std::string(130, 'y'));
  EXPECT_TRUE(Chat().typing);
  EXPECT_EQ(Field().Value(), "half a sen") << "what the player is typing stays";
  ASSERT_EQ(Heard(kSlot1).size(), 1u);
  EXPECT_EQ(std::get<2>(Heard(kSlot1)[0]), std::string(120, 'y'));
}

TEST_F(ChatBoxTest, CommandsRunHereAndNeverReachTheHost) {
  GameManager::gameSettings.Seed = 4242;
  Tap(engine::KeyCode::Return);
  Type("/seed");
  Tap(engine::KeyCode::Return);
  EXPECT_NE(Lines().find("Seed: 4242 (copied to clipboard)"), std::string::npos);
  EXPECT_EQ(runtime().Service<engine::Clipboard>().Get(), "4242");
  EXPECT_FALSE(Chat().typing);
  EXPECT_EQ(Field().Value(), "");

  Chat().SendMessage("/ping");
  EXPECT_TRUE(Lines().ends_with(ChatBox::ColorTag(Chat().console) + "pong<color=white>"));
  Chat().SendMessage("/nothing at all");
  // Checked at the end so that it covers the known commands and the unknown one alike.
  EXPECT_TRUE(Heard(kSlot1).empty() && Heard(kSlot2).empty());
}

TEST_F(ChatBoxTest, OnlyTheHostKicksAndAFailedKickSaysSo) {
  Chat().SendMessage("/kick nobody");
  EXPECT_TRUE(Lines().ends_with("p0: Failed to kick player..."));
  ASSERT_TRUE(Server::PlayerOf(1));

  LocalClient::serverOwner = false;
  Chat().messages->text.clear();
  Chat().SendMessage("/kick bob");
  EXPECT_TRUE(Lines().ends_with("p0: Failed to kick player...")) << "a peer that does not host cannot kick";
  EXPECT_TRUE(Server::PlayerOf(1));

  LocalClient::serverOwner = true;
  // The text still holds the failure from the step before; unless it is cleared, the search for
  // "Failed" would find that old line.
  Chat().messages->text.clear();
  Chat().SendMessage("/kick bob");
  EXPECT_EQ(Lines().find("Failed"), std::string::npos);
  EXPECT_FALSE(Server::PlayerOf(1)) << "the host freed Bob's slot";
}

TEST_F(ChatBoxTest, TypingACommandOrANameSuggestsItAndTabFillsItIn) {
  struct Case {
    const char* typed;
    const char* suggested;
  };
  // Where several commands fit, one is suggested: "/k" gives "/kill" although "/kick" fits too.
  // After "/kick " the player's name is completed, in its own spelling.
  const Case cases[] = {
      {"/k", "/kill"}, {"/kic", "/kick"}, {"/", "/seed"}, {"/kick bo", "/kick Bob"}, {"/x", ""}, {"hello", ""},
  };
  Tap(engine::KeyCode::Return);
  for (const Case& c : cases) {
    Field().SetText(c.typed);
    Step();
    // A suggestion must not touch the field; only Tab writes it there.
    EXPECT_EQ(Field().Value(), c.typed);
    auto* commands = Chat().GetObject().Get<Commands>();
    EXPECT_EQ(commands->suggestedText, c.suggested) << c.typed;
    EXPECT_EQ(commands->suggestText->text, c.suggested) << c.typed;
  }
  Field().SetText("/kick bo");
  // The suggestion is worked out during a step, so one must pass before Tab has anything to fill
  // in.
  Step();
  Tap(engine::KeyCode::Tab);
  EXPECT_EQ(Field().Value(), "/kick Bob");
  // "/kick Bob" has nine characters, so the caret stands at the end and typing can go on.
  EXPECT_EQ(Field().CaretPosition(), 9);
}

TEST_F(ChatBoxTest, ReturnLeavesTheChatClosedWhileTheBagIsOpen) {
  auto& panels = engine::Object::Create("MatchControls").Add<OtherInput>();
  panels.inventoryOpen = true;
  Tap(engine::KeyCode::Return);
  EXPECT_FALSE(Chat().typing);
  panels.inventoryOpen = false;
  Tap(engine::KeyCode::Return);
  EXPECT_TRUE(Chat().typing);
  EXPECT_TRUE(panels.OtherUiActive()) << "while the player types, the match's keys wait";
}

TEST_F(ChatBoxTest, LongHistoryIsCutToItsLastCharactersAtALineStart) {
  // Each line takes 71 characters with its newline, 852 in all. The last 400 hold five whole
  // lines, 355 characters, and 45 of a sixth, which must go; hence the bounds of 300 and 400
  // below.
  for (int i = 0; i < 12; ++i) Chat().AppendMessage(ChatBox::kSystemSender, std::string(70, 'a' + i), "");
  const std::string& all = Lines();
  EXPECT_LE(engine::ui::CodePointCount(all), 400u);
  EXPECT_GT(engine::ui::CodePointCount(all), 300u);
  EXPECT_EQ(all.front(), '\n') << "no half line is left at the top";
  EXPECT_TRUE(all.ends_with(std::string(70, 'a' + 11)));
}

TEST_F(ChatBoxTest, ReturnOnAnEmptyFieldAndEscapeCloseItAndThePanelHidesAfterAWhile) {
  Tap(engine::KeyCode::Return);
  ASSERT_TRUE(Chat().typing);
  EXPECT_TRUE(Field().interactable);
  Tap(engine::KeyCode::Return);
  EXPECT_FALSE(Chat().typing);
  EXPECT_FALSE(Field().interactable) << "an empty line closes the field too";

  Tap(engine::KeyCode::Return);
  Type("never sent");
  Tap(engine::KeyCode::Escape);
  EXPECT_FALSE(Chat().typing);
  EXPECT_EQ(Field().Value(), "");
  EXPECT_TRUE(Heard(kSlot1).empty());

  Chat().AppendMessage(1, "hi", "Bob");
  Advance(0.5f);
  EXPECT_NEAR(Chat().messages->FadeAlpha(), 1, 1e-3);
  // With the half second above this makes 7.5 s since the line, enough for the 5 s wait and the
  // fade after it.
  Advance(7);
  EXPECT_NEAR(Chat().messages->FadeAlpha(), 0, 1e-3) << "hidden 5 s after the last line";
}

}  // namespace
}  // namespace borl
