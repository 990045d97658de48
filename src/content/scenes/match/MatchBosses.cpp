/*
 * Builds the boss bar's canvas (a name over a track that holds the red fill and the hp text) and
 * hands these pieces to a BossUI component. It also creates the MainController, already in its
 * playing state. The bar starts hidden, with its texts empty.
 */
#include "content/scenes/match/MatchBosses.h"

#include "content/screens/ScreenKit.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Kit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "net/client/LocalClient.h"
#include "presentation/effects/SceneMarkers.h"
#include "ui/hud/BossUI.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec2;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;
namespace kit = engine::ui::kit;

// Over the world and level with the HUD, under the loading cover.
constexpr int kBossBarSortOrder = 10;
// Along the bottom middle, over the hotbar: the top corners hold the vitals and the match facts.
constexpr float kBottomInset = 132;
constexpr float kWidth = 520;
constexpr float kNameHeight = 26;
constexpr float kBarHeight = 20;
constexpr float kGap = 4;
constexpr glm::vec4 kTrack(0.05f, 0.07f, 0.11f, 0.6f);
constexpr glm::vec4 kBossRed = engine::ui::Rgb(0xC8322C);
constexpr glm::vec4 kLight(1, 1, 1, 0.95f);

// Slicing keeps the rounded corners their size while the rectangle changes width, as the hp fill
// does. The image takes no raycasts, so the bar does not catch the pointer over the game.
Image& Rounded(Object& o, glm::vec4 color) {
  Image& image = o.Add<Image>();
  image.sprite = engine::ui::Theme::Get().RoundedRect(engine::ui::radius::kSmall);
  image.type = engine::ui::ImageType::Sliced;
  image.color = color;
  image.raycastTarget = false;
  return image;
}

void BuildBossBar() {
  Object& ui = Object::Create("BossBar");
  ui.Add<engine::ui::Canvas>().sortOrder = kBossBarSortOrder;
  Object& layout = kit::Element(ui, "Layout");
  // The height is 26 + 4 + 20 = 50: the name, the gap and the track.
  RectTransform::Of(layout).Place(Vec2(0.5f, 0), Vec2(0, kBottomInset), Vec2(kWidth, kNameHeight + kGap + kBarHeight));

  Text& name = kit::Label(layout, "", engine::ui::type::kBody, kLight, engine::ui::TextAlign::Center);
  RectTransform::Of(name.GetObject()).Place(Vec2(0.5f, 1), Vec2(0, 0), Vec2(kWidth, kNameHeight));
  name.bold = true;
  name.wrap = false;

  Object& track = kit::Element(layout, "Track");
  // The track starts 26 + 4 = 30 below the layout's top, and its height of 20 takes it exactly to
  // the bottom edge. A change to one of the heights moves both.
  RectTransform::Of(track).Place(Vec2(0.5f, 1), Vec2(0, -(kNameHeight + kGap)), Vec2(kWidth, kBarHeight));
  Rounded(track, kTrack);
  Object& fill = kit::Element(track, "Hp");
  auto& rect = RectTransform::Of(fill);
  // The fill shrinks towards its left edge.
  rect.pivot = Vec2(0, 0.5f);
  rect.Stretch(Vec2(0), Vec2(1));
  Rounded(fill, kBossRed);
  Text& hp = kit::Label(track, "", engine::ui::type::kCaption, kLight, engine::ui::TextAlign::Center);
  RectTransform::Of(hp.GetObject()).Fill();
  hp.bold = true;

  auto& bar = ui.Add<BossUI>();
  bar.bossName = name;
  bar.hpText = hp;
  bar.hpBar = fill;
  bar.layout = layout;
  // Only the layout is switched off. The component sits on its parent, which stays active, so it
  // is not disabled along with the pieces it controls.
  layout.SetActive(false);
}

}  // namespace

void BuildBossesOfMatch() {
  BuildBossBar();
  auto& main = Object::Create("MainController").Add<MainController>();
  // Read once, while the scene is built, so who hosts must be settled before this call.
  main.isHost = LocalClient::serverOwner;
  main.state = MainController::MainState::Playing;
}

}  // namespace borl::content
