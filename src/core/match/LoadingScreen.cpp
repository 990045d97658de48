/*
 * Drives the cover's alpha, progress bar and player rows. Show and Hide set a target and restart
 * the fade clock; OnUpdate then moves the alpha frame by frame, and a timed HideStuff switches the
 * background off after a fade-out. With loadingInGame set, OnStart builds the rows under a hidden
 * parent, and FinishLoading reveals them. The room owner also runs a repeating check that cancels
 * itself once the match is playing.
 */
#include "core/match/LoadingScreen.h"

#include <glm/common.hpp>

#include "core/match/GameManager.h"
#include "engine/scene/Time.h"
#include "engine/system/Log.h"
#include "net/client/LocalClient.h"
#include "net/server/Server.h"
#include "net/server/ServerSend.h"

namespace borl {

void LoadingScreen::OnCreate() {
  Instance = this;
  SetAlpha(0);
  if (background) background->SetActive(false);
  players.fill(false);
  if (LocalClient::serverOwner) InvokeRepeating(&LoadingScreen::CheckAllPlayersLoading, kCheckInterval, kCheckInterval);
}

void LoadingScreen::OnStart() {
  if (loadingInGame) InitLoadingPlayers();
}

void LoadingScreen::OnDestroy(engine::DestroyReason) {
  // A newer cover may already have taken over Instance, and its reference must survive this one's
  // end.
  if (Instance.TryGet() == this) Instance.Reset();
}

void LoadingScreen::OnUpdate() {
  if (loadingBar) loadingBar->transform().SetLocalScale(glm::vec3(desiredLoad, 1, 1));
  // A zero duration skips the block and its division, since Show and Hide have then set the alpha
  // themselves. Fading 0 to 1 over 1 s in 0.25 s frames gives 0.25, 0.625, 0.906, 1.
  if (currentFadeTime < totalFadeTime_ && totalFadeTime_ > 0) {
    currentFadeTime += engine::Time::DeltaTime();
    // From where the alpha stands now: the fade eases out and lands on the target when the time is up.
    SetAlpha(glm::mix(alpha_, desiredAlpha, glm::clamp(currentFadeTime / totalFadeTime_, 0.0f, 1.0f)));
  }
}

void LoadingScreen::SetAlpha(float alpha) {
  alpha_ = alpha;
  if (canvasGroup) canvasGroup->alpha = alpha;
}

void LoadingScreen::Show(float fadeTime) {
  // A fade-out still under way must not hide the cover that is coming back.
  CancelInvoke(&LoadingScreen::HideStuff);
  totalFadeTime_ = fadeTime;
  currentFadeTime = 0;
  desiredAlpha = 1;
  if (fadeTime == 0) SetAlpha(1);
  if (background) background->SetActive(true);
}

void LoadingScreen::Hide(float fadeTime) {
  totalFadeTime_ = fadeTime;
  currentFadeTime = 0;
  desiredAlpha = 0;
  if (fadeTime == 0) SetAlpha(0);
  // The background must stay active until the fade has run, or the cover would vanish at once.
  Invoke(&LoadingScreen::HideStuff, totalFadeTime_);
}

void LoadingScreen::HideStuff() {
  if (background) background->SetActive(false);
}

void LoadingScreen::SetText(const std::string& s, float loadProgress) {
  // The alpha stays as Show or Hide left it; the bar takes the new progress at the next OnUpdate.
  if (background) background->SetActive(true);
  if (text) text->text = s;
  desiredLoad = loadProgress;
}

void LoadingScreen::FinishLoading() {
  for (auto& part : loadingObject) {
    if (part) part->SetActive(false);
  }
  if (loadingParent) loadingParent->SetActive(true);
}

void LoadingScreen::UpdateStatuses(int32_t id) {
  if (!NetworkController::IsPlayerId(id)) return;
  players[static_cast<size_t>(id)] = true;
  // Rows follow playerNames, which is in slot order, so the id is also the row index. The flag
  // above is kept even when there is no row.
  if (static_cast<size_t>(id) < rows_.size() && rows_[static_cast<size_t>(id)]) {
    rows_[static_cast<size_t>(id)]->ChangeStatus(kReadyText);
  }
}

void LoadingScreen::InitLoadingPlayers() {
  rows_.clear();
  if (!loadingParent || !NetworkController::Instance) return;
  loadingParent->SetActive(false);
  for (const auto& playerName : NetworkController::Instance->playerNames) {
    auto& row = engine::Object::Instantiate(
        [this](engine::Object& o) {
          if (loadingPlayerPrefab) loadingPlayerPrefab(o);
          if (o.Get<PlayerLoading>() != nullptr) return;
          auto& entry = o.Add<PlayerLoading>();
          if (auto* name = o.Find("Name")) entry.name = name->Get<engine::ui::Text>();
          if (auto* status = o.Find("Status")) entry.status = status->Get<engine::ui::Text>();
        },
        glm::vec3(0), engine::kIdentity, &loadingParent.Get());
    // The initialiser has added a PlayerLoading if the prefab brought none, so there is one to
    // find here.
    auto* entry = row.Get<PlayerLoading>();
    entry->SetStatus(playerName, kLoadingText);
    rows_.emplace_back(entry);
  }
}

void LoadingScreen::CheckAllPlayersLoading() {
  if (GameManager::state == GameManager::GameState::Playing) {
    CancelInvoke(&LoadingScreen::CheckAllPlayersLoading);
    return;
  }
  engine::log::Error("Checking all players");
  for (int32_t slot : Server::SlotIds()) {
    auto player = Server::PlayerOf(slot);
    // Empty slots and players already marked as loading are passed over.
    if (!player || player->loading) continue;
    ServerSend::StartGame(player->id, GameManager::gameSettings);
    engine::log::Error("{} failed to load, trying to get him to load again...", player->username);
  }
}

}  // namespace borl
