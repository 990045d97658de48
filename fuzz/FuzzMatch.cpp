#include "FuzzMatch.h"

#include <string>

#include "FuzzTargets.h"
#include "core/match/GameManager.h"
#include "core/match/NetworkController.h"
#include "net/relay/SteamPacketManager.h"
#include "net/server/Client.h"
#include "net/server/Player.h"
#include "net/server/Server.h"

namespace borl::fuzz {
namespace {

constexpr float kIntoTheMatch = 30;
/// Game time given to an ended match to show its end and leave, seconds.
constexpr float kToTheNextMatch = 3;

bool Playing() {
  return GameManager::instance && GameManager::state == GameManager::GameState::Playing;
}

}  // namespace

FuzzMatch*& FuzzMatch::Current() {
  // Never destroyed by itself: the match lives as long as the fuzz process.
  static FuzzMatch* match = nullptr;
  return match;
}

FuzzMatch& FuzzMatch::Get(const char* target) {
  if (!Current()) Current() = new FuzzMatch(target);
  return *Current();
}

void FuzzMatch::Close() {
  if (!Current()) return;
  delete Current()->play_;
  delete Current();
  Current() = nullptr;
}

FuzzMatch::FuzzMatch(const char* target) : target_(target) {
  play_ = new test::Playthrough(test::PlaythroughOptions{.scene = NetworkController::kMatchScene});
  Enter();
}

void FuzzMatch::Enter() {
  if (!play_->PlayUntil(Playing, kIntoTheMatch)) Fault(target_, "the match never started");
  // What the host sends to the guest goes nowhere: there is no online service here.
  SteamPacketManager::sendBrocastMsg = [](uint64_t, int32_t, const Packet::Bytes&) {};
  auto guest = std::make_shared<Client>(kGuestSlot);
  guest->player = std::make_shared<Player>(kGuestSlot, "guest", glm::vec4(0.2f, 0.6f, 0.9f, 1));
  guest->inLobby = true;
  Server::clients[kGuestSlot] = guest;
  CheckCaught();
}

void FuzzMatch::Play(int frames) {
  play_->Play(static_cast<float>(frames) * test::Playthrough::kFrame);
  CheckCaught();
  if (Playing()) return;
  // A packet may end the match as the host can (a kick, the end of the game): once it has shown its end, the
  // game closes and a fresh one opens a new match.
  play_->Play(kToTheNextMatch);
  CheckCaught();
  delete play_;
  caughtSeen_ = 0;
  play_ = new test::Playthrough(test::PlaythroughOptions{.scene = NetworkController::kMatchScene});
  Enter();
}

void FuzzMatch::Feed(const std::function<void()>& feed) {
  try {
    feed();
  } catch (const std::exception& e) {
    Fault(target_, (std::string("a handler let out an exception: ") + e.what()).c_str());
  }
  CheckCaught();
}

void FuzzMatch::CheckCaught() {
  const auto& caught = play_->Caught();
  if (!caughtIsFault) {
    play_->ForgetCaught();
    caughtSeen_ = 0;
    return;
  }
  if (caught.size() > caughtSeen_) Fault(target_, ("the engine caught an exception: " + caught[caughtSeen_]).c_str());
  caughtSeen_ = caught.size();
}

}  // namespace borl::fuzz
