/*
 * Chains two statistics requests, the second sent from the first one's callback; an exception at
 * either step is logged and goes no further.
 */
#include "ui/debug/TestGlobalStats.h"

#include <exception>

#include "engine/system/Log.h"
#include "net/lobby/SteamManager.h"

namespace borl {
namespace {

// Has its own try block because it runs from the callback, when the one in OnStart no longer
// covers it.
void AskForGlobalStats(PlatformClient& client) {
  try {
    engine::log::Info("REquesting global stats");
    client.RequestGlobalStats(TestGlobalStats::kDays, [](bool) {});
  } catch (const std::exception& e) {
    engine::log::Warn("Error requesting global stats: {}", e.what());
  }
}

}  // namespace

void TestGlobalStats::OnStart() {
  auto* manager = SteamManager::Instance.TryGet();
  // A manager that is not connected counts as no client.
  PlatformClient* client = manager != nullptr && manager->ConnectedToSteam() ? manager->Client() : nullptr;
  if (client == nullptr) return;
  try {
    // The answer arrives while the client runs its callbacks, so the client is still there.
    client->RequestUserStats([client](bool received) {
      if (received) AskForGlobalStats(*client);
    });
  } catch (const std::exception& e) {
    engine::log::Warn("Error requesting user stats: {}", e.what());
  }
}

}  // namespace borl
