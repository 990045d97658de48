#include "content/gallery/GalleryScreens.h"

#include <glm/glm.hpp>

#include "content/gallery/WidgetPage.h"
#include "content/screens/LoadingScreen.h"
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

const GalleryScreen kScreens[] = {
    {"widgets", BuildWidgetPage},
    {"loading", LoadingPage},
};

}  // namespace

std::span<const GalleryScreen> GalleryScreens() {
  return kScreens;
}

}  // namespace borl::content
