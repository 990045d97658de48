/*
 * Opens the configured web page when the figure is used, and counts the achievement only for an
 * address that has passed both checks.
 */
#include "world/structures/GrubbinInteract.h"
#include "core/achievements/AchievementManager.h"

#include <stdexcept>

#include "engine/scene/Runtime.h"
#include "engine/system/Browser.h"
#include "engine/system/LaunchConfig.h"
#include "engine/system/Log.h"

namespace borl {

void GrubbinInteract::Interact() {
  std::string address = engine::LaunchConfig::Get().String(kAddressSetting);
  if (address.empty()) return;
  if (!engine::Browser::IsWebAddress(address)) {
    engine::log::Warn("the figure's address \"{}\" is not a web address; nothing opens", address);
    return;
  }
  engine::Runtime::Current().Service<engine::Browser>().Open(address);
  // With no achievement manager the page still opens and nothing is counted.
  if (auto* achievements = AchievementManager::Instance.TryGet()) achievements->Pellrow();
}

}  // namespace borl
