#include "core/match/NetworkController.h"

namespace borl {

NetworkController::NetworkType NetworkController::CurrentType() {
  return Instance ? Instance->networkType : NetworkType::Steam;
}

void NetworkController::OnCreate() {
  if (Instance && Instance.TryGet() != this) {
    GetObject().Destroy();
    return;
  }
  Instance = this;
  if (GetObject().Parent() == nullptr) GetObject().DontDestroyOnLoad();
}

}  // namespace borl
