#include "online/room/ServerGameConfig.h"

#include <algorithm>

#include "engine/scene/Time.h"

namespace borl {
namespace {

void CountDown(float& remaining, float seconds) {
  if (remaining <= 0) return;
  remaining = std::max(remaining - seconds, 0.0f);
}

}  // namespace

ServerGameConfig& ServerGameConfig::ins() {
  static ServerGameConfig record;
  return record;
}

void ServerGameConfig::Update() {
  Update(engine::Time::UnscaledDeltaTime());
}

void ServerGameConfig::Update(float unscaledSeconds) {
  CountDown(mRecruitTime, unscaledSeconds);
  CountDown(mNewPlayerTime, unscaledSeconds);
}

bool ServerGameConfig::ExistInviteList(int64_t accountId) const {
  return std::find(mInviteList.begin(), mInviteList.end(), accountId) != mInviteList.end();
}

void ServerGameConfig::ClearInviteList() {
  mInviteList.clear();
}

void ServerGameConfig::ExitGame() {
  mPlayerNum = 0;
  mServerGameState = -1;
  mInviteList.clear();
  mReadGame = false;
  mLoadGame = false;
}

}  // namespace borl
