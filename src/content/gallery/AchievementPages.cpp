/*
 * Builds the achievement screen on a gallery canvas, with or without a client's statistics, and
 * turns it to the wanted page. The three public functions differ only in the arguments they give
 * Open, which lends the statistics to AchievementManager through a shared static pointer while the
 * page is set up.
 */
#include "content/gallery/AchievementPages.h"

#include <memory>

#include "content/achievements/StandInUserStats.h"
#include "content/screens/achievements/AchievementScreen.h"
#include "core/achievements/AchievementManager.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Tween.h"
#include "ui/achievements/AchievementDisplay.h"

namespace borl::content {
namespace {

/// The page opened the way the menu opens it, over a client whose statistics have unlocked a few; `turns`
/// pages on.
void Open(engine::Object& canvas, bool client, int turns) {
  auto stats = std::make_shared<StandInUserStats>();
  stats->SetStat("Kills", 3);
  stats->SetStat("TotalKills", 140);
  stats->SetStat("Revives", 2);
  stats->SetStat("Set sail", 1);
  stats->SetStat("Longest survived", 12);
  if (client) AchievementManager::stats = stats;
  AchievementDisplay& page = BuildAchievementScreen(canvas);
  page.Setup();
  page.GetObject().SetActive(true);
  page.Init();
  // Taken back once Init has run, so that a page drawn later in the same process, such as the
  // empty one, does not find this client.
  AchievementManager::stats.reset();
  for (int i = 0; i < turns; ++i) page.NextPage(1);
  if (page.wrapper) engine::ui::Tween::Complete(page.wrapper->GetObject());
}

}  // namespace

void AchievementsPage(engine::Object& canvas) {
  Open(canvas, true, 0);
}

void AchievementsSecondPage(engine::Object& canvas) {
  Open(canvas, true, 1);
}

void AchievementsEmptyPage(engine::Object& canvas) {
  Open(canvas, false, 0);
}

}  // namespace borl::content
