#include "net/client/LocalClient.h"

#include "engine/system/Log.h"

namespace borl {

void LocalClient::InitializeClientData() {
  // Each host packet's handler is entered here as it is written.
  packetHandlers = Handlers{};
  engine::log::Info("Initializing packets.");
}

bool LocalClient::HandleFrame(Packet& packet) {
  int32_t id;
  try {
    id = packet.ReadInt();
  } catch (const std::exception& e) {
    engine::log::Error("Frame without a packet id dropped: {}", e.what());
    return false;
  }
  return packetHandlers.Dispatch(id, packet);
}

void LocalClient::OnCreate() {
  if (instance && instance.TryGet() != this) {
    engine::log::Info("Instance already exists, destroying object");
    GetObject().Destroy();
    return;
  }
  instance = this;
}

}  // namespace borl
