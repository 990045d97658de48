// Reading clips (assets/clips/NAME.json) and state machines (assets/animators/NAME.json). A clip is named after
// its file; a state machine names its clips by their path below assets/clips without ".json".
// Both throw AssetError naming the file, the key and the reason at the first fault.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"

namespace engine::assets {

AnimationClip ReadClip(const std::filesystem::path& file);

/// Finds a clip by the name a state machine gives it.
using ClipSource = std::function<std::shared_ptr<const AnimationClip>(const std::string& name)>;
AnimatorController ReadController(const std::filesystem::path& file, const ClipSource& clips);

}  // namespace engine::assets
