// The loading cover: a full-screen curtain with a spinner, a status line, a progress bar and a column of
// player rows, for whatever drives a load to fill. The hub shows it as its Loading screen.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/hub/UIMenuBase.h"

namespace borl::content {

struct LoadingCover {
  engine::Ref<UIMenuBase> screen;
  engine::Ref<engine::ui::CanvasGroup> cover;
  /// The curtain's backdrop, shown once the load has something to say.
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

LoadingCover BuildLoadingScreen(engine::Object& parent);

}  // namespace borl::content
