// The settings screen, authored inactive under a hub's shake root: three pages chosen by tabs (game, picture,
// sound), the picture page split again by a small tab bar (shadows, quality, effects), and the reset, exit and
// close buttons.
#pragma once

#include "engine/scene/Object.h"

namespace borl {
class UIMenuSettings;
}

namespace borl::content {

UIMenuSettings& BuildSettingsScreen(engine::Object& shakeRoot);

/// The settings record and the component that applies it. Neither outlives its scene, so every scene that offers
/// the settings screen holds the pair, made before anything reads the record.
void BuildSettingsRecord();

}  // namespace borl::content
