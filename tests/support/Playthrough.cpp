#include "support/Playthrough.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "content/screens/signin/SignInScreen.h"
#include "core/match/GameManager.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/system/KeyValueStore.h"
#include "engine/system/LaunchConfig.h"
#include "engine/system/Log.h"
#include "engine/ui/Driver.h"
#include "net/client/LocalClient.h"
#include "net/lobby/SteamLobby.h"
#include "net/server/Server.h"
#include "platform/StartupFixture.h"
#include "platform/account/PrivacyScene.h"
#include "support/PlaySeed.h"

namespace borl::test {
namespace {

// Frames after a click or a key for the interface to act on it: the press, the release, and what they open.
constexpr int kFramesAfterInput = 3;
// The sign-in calendar's title.
constexpr const char* kSignInTitle = "每日签到";
// A play-through that waits on the game gives up after this much real time.
constexpr auto kRealTimeLimit = std::chrono::seconds(60);

/// A process is one peer: what a match left in its statics must not leak into the next game of the process.
void ForgetTheLastMatch() {
  Server::clients.clear();
  LocalClient::serverOwner = false;
  LocalClient::serverHost = 0;
  LocalClient::myId = 0;
  SteamLobby::steamIdToClientId.clear();
  SteamLobby::ownAccountId = 0;
  GameManager::players.clear();
  GameManager::state = GameManager::GameState::Loading;
  GameManager::gameSettings = GameSettings();
  GameManager::hasSettings = false;
}

}  // namespace

void StoreConsent(const std::filesystem::path& dataDir) {
  engine::KeyValueStore store(dataDir / engine::KeyValueStore::kFileName);
  store.SetInt(PrivacyScene::kConsentKey, PrivacyScene::kAgreed);
  store.Save();
}

Playthrough::Playthrough(PlaythroughOptions options) {
  ResetStartupState();
  ForgetTheLastMatch();
  engine::LaunchConfig::Get().Clear();
  // The mobs' choices, the loot and the effects are drawn from the shared random: with a seed of its own, the
  // game plays the same frames again on an idle machine or a busy one.
  const int32_t seed = PlaySeed::NextGame();
  engine::Random::Global().Seed(seed);
  dataDir_ = options.dataDir.empty() ? data_.path() : options.dataDir;
  if (!options.toml.empty()) std::ofstream(dataDir_ / "borl.toml") << options.toml;
  if (options.consented) StoreConsent(dataDir_);
  sink_ = engine::log::AddSink([this](engine::LogLevel, std::string_view line) { logLines_.emplace_back(line); });
  GameOptions gameOptions;
  gameOptions.dataDir = dataDir_;
  gameOptions.scene = options.scene;
  gameOptions.window.mode = options.window;
  game_ = std::make_unique<Game>(gameOptions);
  engine::log::Info("The game draws its random numbers from seed {}", seed);
  runtime().onCaught = [this](const std::string& where, const std::string& what) {
    caught_.push_back(where + ": " + what);
  };
}

Playthrough::~Playthrough() {
  game_.reset();
  engine::log::RemoveSink(sink_);
  engine::LaunchConfig::Get().Clear();
  ResetStartupState();
  ForgetTheLastMatch();
  for (const auto& c : caught_) ADD_FAILURE() << "the engine caught an exception: " << c;
}

void Playthrough::Frame() {
  if (beforeEachFrame) beforeEachFrame();
  game_->Frame(kFrame);
}

void Playthrough::Play(float seconds) {
  double end = runtime().unscaledNow() + seconds - 1e-6;
  while (runtime().unscaledNow() < end) Frame();
}

bool Playthrough::PlayUntil(const std::function<bool()>& done, float seconds) {
  double end = runtime().unscaledNow() + seconds;
  auto giveUp = std::chrono::steady_clock::now() + kRealTimeLimit;
  while (!done()) {
    if (runtime().unscaledNow() >= end || std::chrono::steady_clock::now() > giveUp) return false;
    Frame();
  }
  return true;
}

void Playthrough::Tap(engine::KeyCode key) {
  engine::Input::Get().InjectKeyTap(key);
  for (int i = 0; i < kFramesAfterInput; ++i) Frame();
}

void Playthrough::Click(std::string_view textOrName) {
  engine::ui::Driver::Click(engine::ui::Driver::Find(textOrName));
  for (int i = 0; i < kFramesAfterInput; ++i) Frame();
}

void Playthrough::DismissSignIn() {
  Frame();
  if (!Shows(kSignInTitle)) return;
  Frame();  // laid out before it is pressed
  Click(content::kSignInCloseName);
}

void Playthrough::Type(std::string_view text) {
  engine::ui::Driver::Type(text);
  for (int i = 0; i < kFramesAfterInput; ++i) Frame();
}

std::vector<std::string> Playthrough::VisibleTexts() const {
  return engine::ui::Driver::VisibleTexts();
}

bool Playthrough::Shows(std::string_view text) const {
  return engine::ui::Driver::FindByText(text) != nullptr;
}

bool Playthrough::Logged(std::string_view fragment) const {
  for (const auto& line : logLines_) {
    if (line.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace borl::test
