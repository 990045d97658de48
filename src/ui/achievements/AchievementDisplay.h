// The achievement page: the desktop client's achievements, a page of entries at a time. The list is read from
// the client when the page is first shown, without asking whether the client runs; without one the page is
// empty and says so.
#pragma once

#include <functional>
#include <vector>

#include "core/achievements/UserStats.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/hub/UIMenuBase.h"

namespace borl {

class AchievementPrefab;

class AchievementDisplay : public UIMenuBase {
 public:
  using EntryTemplate = std::function<AchievementPrefab&(engine::Object& parent)>;

  // --- authored ---
  EntryTemplate achievementPrefab;
  engine::Ref<engine::Object> achievementParent;
  /// Shown while the list is empty.
  engine::Ref<engine::Object> emptyNote;
  /// "page / pages".
  engine::Ref<engine::ui::Text> pageText;
  /// The buttons that turn the pages; each is disabled where it would turn nothing.
  engine::Ref<engine::ui::Button> previousButton;
  engine::Ref<engine::ui::Button> nextButton;
  int achievementsPerPage = 8;

  // --- state ---
  int nAchievements = 0;
  /// The last page that can be reached; it is empty when the count is a multiple of the page size.
  int nPages = 0;
  int currentPage = 0;
  std::vector<PlatformAchievement> achievements;

  /// Shown: page 0, the list read from the client the first time.
  void Init() override;
  /// The page `dir` pages on; nothing before page 0 or past page nPages.
  void NextPage(int dir);

 private:
  void LoadPage(int page);
};

}  // namespace borl
