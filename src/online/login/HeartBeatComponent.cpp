/*
 * Counts real time per frame and, when the interval has passed and no heartbeat is out, sends a
 * request on the gate session that LoginHelper holds. The lock taken at the start is released only
 * by an answer; a failure keeps it and raises the disconnect events.
 */
#include "online/login/HeartBeatComponent.h"

#include "engine/scene/Time.h"
#include "engine/system/Log.h"
#include "online/bus/MsgListener.h"
#include "online/client/OnlineEvents.h"
#include "online/client/Session.h"
#include "online/login/LoginHelper.h"
#include "online/protocol/Outer.pb.h"

namespace borl {

void HeartBeatComponent::OnCreate() {
  Instance = this;
}

void HeartBeatComponent::OnDestroy(engine::DestroyReason) {
  if (Instance.TryGet() == this) Instance.Reset();
}

void HeartBeatComponent::Stop() {
  stopped_ = true;
  // Emptied here and not only in OnDestroy, because LoggedIn refuses to add a heartbeat while
  // Instance is set.
  if (Instance.TryGet() == this) Instance.Reset();
}

void HeartBeatComponent::OnlineUpdate(float unscaledSeconds) {
  if (stopped_) return;
  // The timer also runs while the lock is held, so an answer that takes 4 seconds is followed by
  // the next heartbeat at the next update, not 3 seconds later.
  if (!HeartBeatLock && HeartBeatTimer >= static_cast<float>(HeartBeatInterval)) {
    HeartBeatTimer = 0;
    StartHeartBeat();
  } else {
    HeartBeatTimer += unscaledSeconds;
  }
  if (!HeartBeatLock) {
    checkHeartBeatTimer = 0;
    return;
  }
  checkHeartBeatTimer += unscaledSeconds;
  if (checkHeartBeatTimer > kOverdueSeconds) {
    // Starting again from 0 repeats the warning for as long as the lock is held, also after a
    // failure.
    checkHeartBeatTimer = 0;
    engine::log::Warn("{}", kLostLog);
  }
}

void HeartBeatComponent::StartHeartBeat() {
  double sent = engine::Time::UnscaledNow();
  HeartBeatLock = true;
  Session* gate = LoginHelper::GateSession();
  if (gate == nullptr || gate->IsClosed()) {
    HeartBeatFailed();
    return;
  }
  proto::C2R_HeartBeat request;
  // The callbacks may run after the component is gone, so they test this reference before using
  // it.
  engine::Ref<HeartBeatComponent> self(this);
  try {
    gate->Call<proto::R2C_HeartBeat>(request).Then(
        [self, sent](const proto::R2C_HeartBeat&) {
          if (!self || self->stopped_) return;
          self->HeartBeatLock = false;
          Ping = static_cast<float>(engine::Time::UnscaledNow() - sent);
        },
        [self](const RpcError&) {
          if (self && !self->stopped_) self->HeartBeatFailed();
        });
  } catch (const SessionError&) {
    HeartBeatFailed();
  }
}

void HeartBeatComponent::HeartBeatFailed() {
  // The lock stays: no further heartbeat until the component is removed.
  OnlineEvents::Run(OnlineEvents::kNetDisconnect);
  MsgListener::SendMessage(ListenerType::NetDisconnect);
  engine::log::Warn("{}", kLostLog);
}

}  // namespace borl
