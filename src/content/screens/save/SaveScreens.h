// The three screens on the road into a local game: the save slots (continue a run from the menu, or save the
// running match from the pause panel), the start bonuses earned by rewarded videos before a new run, and the
// notice of a locked game mode.
#pragma once

namespace engine {
class Object;
}

namespace borl {
class UIMenuBornAd;
class UIMenuLockTips;
class UIMenuSave;
}  // namespace borl

namespace borl::content {

/// Each adds its screen, inactive, under the interface hub's root.
UIMenuSave& BuildSaveScreen(engine::Object& shakeRoot);
UIMenuBornAd& BuildBornAdScreen(engine::Object& shakeRoot);
UIMenuLockTips& BuildLockTipsScreen(engine::Object& shakeRoot);

}  // namespace borl::content
