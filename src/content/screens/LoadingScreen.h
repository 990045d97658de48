// The loading cover: a full-screen curtain with a spinner, a status line, a progress bar and a column of
// player rows, for whatever drives a load to fill: the hub shows it as its Loading screen, and the match's
// loading cover feeds the same curtain.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/hub/UIMenuBase.h"

namespace borl {
class LoadingScreen;
}

namespace borl::content {

struct LoadingCover {
  /// The hub's screen, when the curtain is one.
  engine::Ref<UIMenuBase> screen;
  /// Fades the whole curtain.
  engine::Ref<engine::ui::CanvasGroup> cover;
  /// The curtain itself, with everything on it.
  engine::Ref<engine::Object> background;
  engine::Ref<engine::ui::Text> text;
  /// The bar's fill: its horizontal scale is the progress, from its left end.
  engine::Ref<engine::ui::Image> loadingBar;
  /// Where the player rows go, one for each player of the match being loaded.
  engine::Ref<engine::Object> loadingParent;
  /// Fills one player row: texts named "Name" and "Status".
  std::function<void(engine::Object&)> loadingPlayerPrefab;
  /// What shows only while the world is being built: the spinner, the status line and the bar.
  std::vector<engine::Ref<engine::Object>> loadingObject;
};

/// The curtain over the whole of `parent`, which gets the group that fades it.
LoadingCover BuildLoadingCurtain(engine::Object& parent);
/// The hub's Loading screen, authored inactive, with the curtain on it.
LoadingCover BuildLoadingScreen(engine::Object& parent);
/// A canvas of its own, drawn at `sortOrder`, with the curtain that a match load's cover feeds: the lobby's
/// cover in the menu, `loadingInGame` the match scene's.
LoadingScreen& MakeLoadingCover(int sortOrder, bool loadingInGame);

}  // namespace borl::content
