/*
 * Asks the host for an echo at a fixed interval and averages the round trips that AddPing is
 * given.
 */
#include "net/client/NetStatus.h"

#include <algorithm>

#include "core/match/GameManager.h"
#include "engine/scene/Object.h"
#include "net/client/ClientSend.h"

namespace borl {

void NetStatus::OnCreate() {
  if (Instance && Instance.TryGet() != this) {
    Destroy();
    return;
  }
  Instance = this;
  if (GetObject().Parent() == nullptr) GetObject().DontDestroyOnLoad();
  InvokeRepeating(&NetStatus::SendPing, kPingEvery, kPingEvery);
}

void NetStatus::OnDestroy(engine::DestroyReason) {
  if (Instance.TryGet() == this) Instance.Reset();
}

void NetStatus::SendPing() {
  if (GameManager::instance) ClientSend::PingServer();
}

void NetStatus::AddPing(int32_t ms) {
  // With pingBuffer 2, adding 50 to 40 and 30 leaves 50 and 40; a negative pingBuffer counts as 0
  // and keeps nothing.
  pings.push_front(ms);
  while (pings.size() > static_cast<size_t>(std::max(pingBuffer, 0))) pings.pop_back();
}

int32_t NetStatus::GetPing() {
  if (pings.empty()) return 0;
  // Summed in 64 bits so that large values cannot overflow; 31 and 40 give 71 / 2 = 35, as the
  // division drops the fraction.
  int64_t sum = 0;
  for (int32_t ping : pings) sum += ping;
  return static_cast<int32_t>(sum / static_cast<int64_t>(pings.size()));
}

}  // namespace borl
