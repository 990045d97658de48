#include "content/gallery/GalleryScreens.h"

#include <glm/glm.hpp>

#include "content/gallery/WidgetPage.h"
#include "content/screens/DayBanner.h"
#include "content/screens/LoadingScreen.h"
#include "core/match/DayUi.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"

namespace borl::content {

namespace {

/// The loading curtain part-way through a match load of four players.
void LoadingPage(engine::Object& canvas) {
  LoadingCover cover = BuildLoadingCurtain(canvas);
  cover.text->text = "正在生成岛屿…";
  cover.loadingBar->transform().SetLocalScale(glm::vec3(0.62f, 1, 1));
  const char* players[][2] = {{"岛主", "就绪"}, {"阿木", "就绪"}, {"小石头", "加载中"}, {"Robin", "加载中"}};
  for (const auto& [name, status] : players) {
    engine::Object& row = cover.loadingParent->AddChild("Player");
    cover.loadingPlayerPrefab(row);
    row.FindChild("Name")->Get<engine::ui::Text>()->text = name;
    row.FindChild("Status")->Get<engine::ui::Text>()->text = status;
  }
}

/// The banner of a new day as it shows once it has settled, faded in.
void DayBannerPage(engine::Object& canvas) {
  DayUi& ui = BuildDayBanner(canvas);
  ui.dayText->text = DayUi::DayText(3);
  ui.banner->SetActive(true);
  // Held at its authored size while the picture is taken.
  ui.scaleSpeed = 0;
  ui.desiredScale = ui.defaultScale;
}

const GalleryScreen kScreens[] = {
    {"widgets", BuildWidgetPage},
    {"loading", LoadingPage},
    {"day-banner", DayBannerPage},
};

}  // namespace

std::span<const GalleryScreen> GalleryScreens() {
  return kScreens;
}

}  // namespace borl::content
