/*
 * Compares the local player's position, camera angles and hit points with the values last sent, on
 * three repeating timers, and sends what has changed enough. The lastSent fields change only when
 * something is sent, so small changes add up until they pass the threshold.
 */
#include "net/client/ServerCommunication.h"

#include <cmath>
#include <cstdlib>

#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "net/client/ClientSend.h"
#include "player/vitals/PlayerStatus.h"

namespace borl {
namespace {
// Pitches from here up to 360 look upwards: they are sent as negative angles.
constexpr float kLookingUp = 270;
constexpr float kFullTurn = 360;
}  // namespace

void ServerCommunication::OnCreate() {
  InvokeRepeating(&ServerCommunication::QuickUpdate, updateFrequency, updateFrequency);
  InvokeRepeating(&ServerCommunication::SlowUpdate, slowUpdateFrequency, slowUpdateFrequency);
  InvokeRepeating(&ServerCommunication::SlowerUpdate, slowerUpdateFrequency, slowerUpdateFrequency);
}

void ServerCommunication::QuickUpdate() {
  if (!root) return;
  glm::vec3 position = root->transform().Position();
  if (glm::distance(position, lastSentPosition) <= posThreshold) return;
  ClientSend::PlayerPosition(position);
  lastSentPosition = position;
}

void ServerCommunication::SlowUpdate() {
  if (!cam) return;
  glm::vec3 angles = cam->transform().EulerAngles();
  float y = angles.y;
  float x = angles.x;
  // Pitch 359 becomes -1, so looking from 1 to 359 counts as a turn of 2 degrees rather than 358.
  if (x >= kLookingUp) x -= kFullTurn;
  if (std::abs(lastSentRotationX - x) > rotThreshold || std::abs(lastSentRotationY - y) > rotThreshold) {
    ClientSend::PlayerRotation(y, x);
    lastSentRotationY = y;
    lastSentRotationX = x;
  }
}

void ServerCommunication::SlowerUpdate() {
  if (playerStatus)
    ReportHp(playerStatus->HpAndShield(), playerStatus->MaxHpAndShield(), playerStatus->IsFullyHealed());
}

void ServerCommunication::ReportHp(int32_t hpAndShield, int32_t maxHpAndShield, bool fullyHealed) {
  int32_t change = std::abs(hpAndShield - lastSentHp);
  if (change == 0) return;
  engine::log::Debug("nope");
  // With hpThreshold 1, a drop from 100 to 99 waits; at 98 the change since the last send is 2 and
  // goes out. A fully healed player skips the wait, so the last point is not held back.
  if (static_cast<float>(change) > hpThreshold || fullyHealed) {
    engine::log::Debug("sent update");
    ClientSend::PlayerHp(hpAndShield, maxHpAndShield);
    lastSentHp = hpAndShield;
  }
}

}  // namespace borl
