/*
 * Builds one loading curtain and hands out references to its parts, so that different owners can
 * drive it. BuildLoadingCurtain makes the objects under a given root and collects what changes
 * during a load in a LoadingCover. BuildLoadingScreen hangs that curtain on a menu object, while
 * MakeLoadingCover hangs it on a canvas of its own and copies the references into a LoadingScreen
 * component. PlayerRow is not run while building: it is handed on as the function that fills a row
 * once there is a player to show.
 */
#include "content/screens/LoadingScreen.h"

#include "content/screens/ScreenKit.h"
#include "core/match/LoadingScreen.h"
#include "engine/ui/Canvas.h"
#include "ui/loading/UIMenuLoading.h"
#include "ui/widgets/UIRotateContinuous.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec2;
using namespace engine::ui;

constexpr Color kCurtain = Rgb(0x1D4E68);
constexpr Color kCurtainDeep = Rgb(0x143A4F);
constexpr float kSpinnerSize = 72;
constexpr float kSpinnerSpeed = 240;  // degrees a second
constexpr Vec2 kBarSize{560, 18};
constexpr Vec2 kRowSize{360, 40};
constexpr float kColumnWidth = 600;

// Name and status share the row without touching: on a 360-unit row the name stops 140 units
// before the right edge, at 220, and the status starts 130 units before it, at 230.
void PlayerRow(Object& row) {
  RectTransform::Of(row).sizeDelta = kRowSize;
  row.Add<LayoutElement>().preferredHeight = kRowSize.y;
  Image& back = row.Add<Image>();
  back.sprite = Theme::Get().RoundedRect(radius::kSmall);
  back.type = ImageType::Sliced;
  back.color = WithAlpha(palette::kOnColor, 0.12f);
  back.raycastTarget = false;
  Text& name = kit::Label(row, "", type::kBody, palette::kOnColor);
  name.GetObject().SetName("Name");
  name.wrap = false;
  RectTransform::Of(name.GetObject()).Fill().SetOffsets(Vec2(space::kMedium, 0), Vec2(-140, 0));
  Text& status = kit::Label(row, "", type::kBody, palette::kOnColor, TextAlign::Right);
  status.GetObject().SetName("Status");
  status.wrap = false;
  RectTransform::Of(status.GetObject()).Stretch(Vec2(1, 0), Vec2(1, 1), Vec2(-130, 0), Vec2(-space::kMedium, 0));
}

}  // namespace

LoadingCover BuildLoadingScreen(Object& parent) {
  UIMenuLoading& screen = MakeScreen<UIMenuLoading>(parent, "Loading", UIMenuBase::MenuType::Loading);
  // The back key must not dismiss the cover while a load is still running behind it.
  screen.closedByBackKey = false;
  LoadingCover parts = BuildLoadingCurtain(screen.GetObject());
  // The menu and the returned cover hold the same group, so a fade made through one shows in the
  // other.
  screen.canvasGroup = parts.cover;
  parts.screen = &screen;
  return parts;
}

// Leaves `screen` unset, since the curtain does not know what it hangs on; BuildLoadingScreen
// fills it in afterwards.
LoadingCover BuildLoadingCurtain(Object& root) {
  LoadingCover parts;
  parts.cover = &root.Add<CanvasGroup>();

  Object& background = kit::Element(root, "Background");
  RectTransform::Of(background).Fill();
  background.Add<Image>().color = kCurtain;  // takes every press while it shows
  Object& deep = kit::Element(background, "Deep");
  // Anchored to the lowest 40 % of the background, so the darker band keeps its share at whatever
  // height the canvas has.
  RectTransform::Of(deep).Stretch(Vec2(0), Vec2(1, 0.4f));
  Image& lower = deep.Add<Image>();
  lower.color = kCurtainDeep;
  lower.raycastTarget = false;
  parts.background = &background;

  Object& column = kit::Element(background, "Wrapper");
  RectTransform::Of(column).Place(Vec2(0.5f), Vec2(0, -20), Vec2(kColumnWidth, 360));
  ColumnLayout& layout = column.Add<ColumnLayout>();
  layout.spacing = space::kLarge;
  layout.childAlignment = TextAlign::Top;
  // The column only places its children; with both controls off they keep the sizes set on them
  // below.
  layout.controlWidth = false;
  layout.controlHeight = false;

  Object& spinner = kit::Element(column, "Spinner");
  RectTransform::Of(spinner).sizeDelta = Vec2(kSpinnerSize);
  Image& ring = spinner.Add<Image>();
  ring.sprite = IconSet::Get().Of(Icon::Spinner);
  ring.color = palette::kSun;
  ring.raycastTarget = false;
  spinner.Add<UIRotateContinuous>().clockwiseSpeed = kSpinnerSpeed;

  Text& text = kit::Label(column, "加载中…", type::kTitle, palette::kOnColor, TextAlign::Center);
  text.GetObject().SetName("Status");
  RectTransform::Of(text.GetObject()).sizeDelta = Vec2(kColumnWidth, LineHeight(type::kTitle) * 2);
  parts.text = &text;

  Image& bar = kit::ProgressBar(column, palette::kSun);
  // The kit returns the bar's fill; the track that gives the bar its size is the fill's parent.
  Object& track = *bar.GetObject().Parent();
  RectTransform::Of(track).sizeDelta = kBarSize;
  RectTransform& fill = RectTransform::Of(bar.GetObject());
  // With the pivot on the left edge a growing scale extends the fill to the right only; around a
  // centred pivot it would grow both ways. It starts at 0, an empty bar, and 0.5 covers the left
  // half.
  fill.pivot = Vec2(0, 0.5f);
  fill.transform().SetLocalScale(engine::Vec3(0, 1, 1));
  parts.loadingBar = &bar;

  Object& players = kit::Element(column, "Players");
  RectTransform::Of(players).sizeDelta = Vec2(kRowSize.x, 0);
  ColumnLayout& rows = players.Add<ColumnLayout>();
  rows.spacing = space::kSmall;
  rows.expandWidth = true;
  players.Add<ContentFitter>();
  parts.loadingParent = &players;
  parts.loadingPlayerPrefab = PlayerRow;
  // The player list is left out, so hiding these three keeps the rows on show. The bar is listed
  // by its track, because hiding the fill alone would leave the track behind.
  parts.loadingObject = {&spinner, &text.GetObject(), &track};
  return parts;
}

LoadingScreen& MakeLoadingCover(int sortOrder, bool loadingInGame) {
  Object& root = Object::Create("LoadingCanvas");
  root.Add<Canvas>().sortOrder = sortOrder;
  LoadingCover curtain = BuildLoadingCurtain(root);
  // The component is added before its fields are set, so nothing that runs inside Add may rely on
  // them.
  auto& cover = root.Add<LoadingScreen>();
  cover.loadingInGame = loadingInGame;
  cover.text = curtain.text;
  cover.loadingBar = curtain.loadingBar;
  cover.background = curtain.background;
  cover.canvasGroup = curtain.cover;
  cover.loadingParent = curtain.loadingParent;
  cover.loadingPlayerPrefab = curtain.loadingPlayerPrefab;
  cover.loadingObject = curtain.loadingObject;
  return cover;
}

}  // namespace borl::content
