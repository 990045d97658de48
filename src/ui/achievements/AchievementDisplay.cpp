/*
 * Cuts the list of achievements into pages and builds the entries of one page at a time. Init
 * fills the list and works out the page range; it and NextPage both go through LoadPage, which
 * rebuilds the entries and sets the label and buttons. Pages count from 0 in the code and from 1
 * on the label.
 */
#include "ui/achievements/AchievementDisplay.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/achievements/AchievementManager.h"
#include "ui/achievements/AchievementPrefab.h"

namespace borl {

void AchievementDisplay::Init() {
  ZoomInWrapper();
  currentPage = 0;
  // A filled list is kept, while an empty one is asked for again at the next Init.
  if (achievements.empty() && AchievementManager::stats) achievements = AchievementManager::stats->Achievements();
  nAchievements = static_cast<int>(achievements.size());
  // 20 entries at 8 a page give 2: pages 0 to 2, the last holding entries 16 to 19.
  nPages = achievementsPerPage > 0 ? nAchievements / achievementsPerPage : 0;
  if (auto* note = emptyNote.TryGet()) note->SetActive(achievements.empty());
  LoadPage(0);
}

void AchievementDisplay::NextPage(int dir) {
  if (dir < 0 && currentPage == 0) return;
  if (dir > 0 && currentPage >= nPages) return;
  currentPage = std::clamp(currentPage + dir, 0, nPages);
  LoadPage(currentPage);
}

void AchievementDisplay::LoadPage(int page) {
  if (auto* text = pageText.TryGet()) text->text = fmt::format("{} / {}", page + 1, nPages + 1);
  if (auto* button = previousButton.TryGet()) button->interactable = page > 0;
  if (auto* button = nextButton.TryGet()) button->interactable = page < nPages;
  engine::Object* parent = achievementParent.TryGet();
  if (parent == nullptr) return;
  for (size_t i = parent->ChildCount(); i-- > 0;) parent->Child(i).Destroy();
  if (!achievementPrefab || achievementsPerPage <= 0) return;
  size_t first = static_cast<size_t>(page) * static_cast<size_t>(achievementsPerPage);
  size_t end = std::min(achievements.size(), first + static_cast<size_t>(achievementsPerPage));
  for (size_t i = first; i < end; ++i) achievementPrefab(*parent).SetAchievement(achievements[i]);
}

}  // namespace borl
