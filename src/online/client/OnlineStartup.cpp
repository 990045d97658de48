#include "online/client/OnlineStartup.h"

#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "online/client/CompletionQueue.h"
#include "online/client/Session.h"
#include "online/protocol/OpcodeTable.h"

namespace borl {

bool OnlineStartup::Running() {
  return static_cast<bool>(Instance) && CompletionQueue::Installed();
}

void OnlineStartup::OnCreate() {
  if (Instance && Instance.TryGet() != this) {
    Destroy();
    return;
  }
  Instance = this;
  if (GetObject().Parent() == nullptr) GetObject().DontDestroyOnLoad();
  CompletionQueue::Install();
  OpcodeTable::All();  // the opcode table is built now rather than at the first frame received
}

void OnlineStartup::OnUpdate() {
  DrainCompletions();
  FlushSessions();
  StepOnlineComponents();
}

void OnlineStartup::OnDestroy(engine::DestroyReason) {
  if (Instance.TryGet() != this) return;
  Instance.Reset();
  CompletionQueue::Release();
}

void OnlineStartup::DrainCompletions() {
  CompletionQueue::Drain();
}

void OnlineStartup::FlushSessions() {
  Session::FlushAll();
}

void OnlineStartup::StepOnlineComponents() {
  float seconds = engine::Time::UnscaledDeltaTime();
  // A step may remove a component (the heartbeat is taken off when the link is dropped).
  std::vector<engine::Ref<OnlineComponent>> components;
  for (OnlineComponent* component : GetObject().GetAll<OnlineComponent>()) components.emplace_back(component);
  for (auto& component : components) {
    if (component && component->IsActiveAndEnabled()) component->OnlineUpdate(seconds);
  }
}

}  // namespace borl
