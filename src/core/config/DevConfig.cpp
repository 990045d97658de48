/*
 * Draws random team ids and joins the client version with the channel number.
 */
#include "core/config/DevConfig.h"

#include <random>

#include "engine/math/Random.h"

namespace borl {

int DevConfig::GetTeamId() {
  // The upper bound is exclusive.
  return engine::Random::Global().Range(2, 12);
}

std::string DevConfig::VersionText() {
  return "V" + ClientVersion + "." + std::to_string(DownloadSources);
}

}  // namespace borl
