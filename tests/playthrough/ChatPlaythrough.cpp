// The real game in a match: the player opens the chat with Return, says something, asks for the seed and tries
// to kick a player who is not there, and reads every answer in the panel, which fades away afterwards.
#include <gtest/gtest.h>

#include <string>

#include "core/match/GameManager.h"
#include "core/match/NetworkController.h"
#include "net/client/LocalClient.h"
#include "player/PlayerManager.h"
#include "support/MatchHands.h"
#include "support/Playthrough.h"
#include "ui/chat/ChatBox.h"

namespace borl {
namespace {

using engine::KeyCode;
using test::MatchHands;
using test::Playthrough;
using test::PlaythroughOptions;

TEST(Playthrough, MatchChat) {
  Playthrough play(PlaythroughOptions{.scene = NetworkController::kMatchScene});
  MatchHands hands(play);
  ASSERT_TRUE(hands.EnterMatch());
  ASSERT_TRUE(ChatBox::Instance);
  const std::string me = GameManager::players.at(LocalClient::myId)->Get<PlayerManager>()->username;

  auto say = [&play](const std::string& line) {
    play.Tap(KeyCode::Return);
    play.Type(line);
    play.Tap(KeyCode::Return);
    play.Play(0.3f);
  };
  say("大家好");
  EXPECT_TRUE(play.Shows(me + ": 大家好"));
  EXPECT_FALSE(ChatBox::Instance->typing);

  say("/seed");
  EXPECT_TRUE(play.Shows("Seed: " + std::to_string(GameManager::GetSeed()) + " (copied to clipboard)"));
  say("/kick nobody");
  EXPECT_TRUE(play.Shows(me + ": Failed to kick player..."));

  play.Play(ChatBox::kHideDelay + 1.5f);
  EXPECT_FALSE(play.Shows("大家好")) << "the panel fades once nothing new comes";
}

}  // namespace
}  // namespace borl
