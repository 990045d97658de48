#include "presentation/audio/UiSfx.h"

#include "engine/audio/AudioSource.h"

namespace borl {

void UiSfx::OnCreate() {
  if (Instance && Instance.TryGet() != this) {
    // The run keeps its first one.
    GetObject().Destroy();
    return;
  }
  Instance = this;
  if (!source) source = GetObject().Get<engine::AudioSource>();
}

void UiSfx::OnDestroy(engine::DestroyReason) {
  if (Instance.TryGet() == this) Instance.Reset();
}

void UiSfx::PlayTaskComplete() {
  if (auto* s = source.TryGet(); s != nullptr && taskComplete) s->PlayOneShot(taskComplete);
}

}  // namespace borl
