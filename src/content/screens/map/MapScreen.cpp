#include "content/screens/map/MapScreen.h"

#include "content/screens/Icons.h"
#include "content/screens/ScreenKit.h"
#include "content/screens/hud/HudPictures.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Kit.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/WorldOverlay.h"
#include "player/panel/OtherInput.h"
#include "player/remote/PlayerPing.h"
#include "presentation/effects/DestroyObject.h"
#include "presentation/map/Map.h"
#include "presentation/map/ObjectivePing.h"
#include "presentation/map/PingController.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec2;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;

// Canvas units at the reference size of 1136 x 640: the frame takes the right of the screen, the task panel
// the left, and the stick's corner stays free, since the player keeps walking with the map open.
constexpr float kMapSize = 540;
constexpr float kFrameInset = 10;
constexpr float kFrameX = 150;
constexpr float kTaskWidth = 330;
constexpr float kTaskInset = 24;
constexpr float kTitleBand = 72;
constexpr float kCloseSize = 52;
constexpr float kMarkerSize = 30;
constexpr float kMarkerLabelWidth = 140;
constexpr float kMarkerLabelHeight = 24;
constexpr float kArrowSize = 30;
constexpr glm::vec4 kDim(0.03f, 0.05f, 0.09f, 0.45f);
constexpr glm::vec4 kArrowColour = engine::ui::Rgb(0xFFFFFF);
constexpr glm::vec4 kLabelInk(1, 1, 1, 1);

// The four steps of the boat's ending, in the panel.
const Map::MainTaskStep kSteps[Map::kSteps] = {
    {"寻找沉船", "沉船搁浅在岛的海岸上。打开岛上的箱子寻找藏宝图，或者沿着海岸寻找它。"},
    {"修理沉船", "收集材料，修好船上的每一处破损。"},
    {"起航", "船已经修好了！登上甲板，转动船舵离开这座岛。"},
    {"击败巨龙", "巨龙挡住了回家的路。守住船，击败它！"},
};

// Where the viewer's cursor or finger is not, the world goes on: the dim layer lets presses through.
void BuildDim(Object& screen) {
  Object& o = kit::Element(screen, "Dim");
  RectTransform::Of(o).Fill();
  Image& dim = o.Add<Image>();
  dim.color = kDim;
  dim.raycastTarget = false;
}

Object& BuildFrame(Object& screen, Map& map) {
  Object& frame = kit::Panel(screen, "Wrapper");
  float side = kMapSize + 2 * kFrameInset;
  RectTransform::Of(frame).Place(Vec2(0.5f), Vec2(kFrameX, 0), Vec2(side));

  // The sea beyond the island's picture, clipped to the frame; it catches the drags and the wheel.
  Object& view = kit::Element(frame, "MapViewport");
  RectTransform::Of(view).Fill(kFrameInset);
  Image& sea = view.Add<Image>();
  sea.sprite = engine::ui::Theme::Get().RoundedRect(radius::kSmall);
  sea.type = engine::ui::ImageType::Sliced;
  sea.color = Map::kDeepSea;
  view.Add<engine::ui::Mask>();
  view.Add<MapDragArea>();

  Object& picture = kit::Element(view, "Map");
  RectTransform::Of(picture).Place(Vec2(0.5f), Vec2(0), Vec2(kMapSize));
  Image& island = picture.Add<Image>();
  island.raycastTarget = false;
  map.map = picture;
  map.mapRender = island;

  auto layer = [&picture](const char* name) -> Object& {
    Object& o = kit::Element(picture, name);
    RectTransform::Of(o).Fill();
    return o;
  };
  map.markerParent = layer("Markers");
  // Players' markers and the arrow lie over every other marker.
  map.playerMarkerParent = layer("PlayerMarkers");

  Object& arrow = kit::Element(picture, "PlayerIcon");
  RectTransform::Of(arrow).Place(Vec2(0.5f), Vec2(0), Vec2(kArrowSize));
  Image& glyph = arrow.Add<Image>();
  glyph.sprite = HudPicture(HudGlyph::Arrow);
  glyph.color = kArrowColour;
  glyph.raycastTarget = false;
  map.playerIcon = arrow;
  return frame;
}

void BuildCloseButton(Object& frame, Map& map) {
  auto& close = kit::IconButton(frame, "Close", IconSet::Get().Of(Icon::Cross), kit::Tone::Danger);
  RectTransform::Of(close.GetObject()).Place(Vec2(1, 1), Vec2(kCloseSize / 3, kCloseSize / 3), Vec2(kCloseSize));
  Map* owner = &map;
  close.onClick.AddListener([owner] {
    if (auto* panels = OtherInput::Instance.TryGet()) {
      panels->CloseButton();
    } else if (owner->active) {
      owner->ToggleMap();
    }
  });
}

// Over the vitals in the top left corner, clear of the stick; it grows downwards with the list of repairs.
void BuildTaskPanel(Object& screen, Map& map) {
  Object& panel = kit::Panel(screen, "TaskPanel");
  RectTransform::Of(panel).Place(Vec2(0, 1), Vec2(kTaskInset, -kTaskInset), Vec2(kTaskWidth, 0));
  kit::TitleBand(panel, kTaskTitle);
  auto& column = panel.Add<engine::ui::ColumnLayout>();
  column.padding = {space::kLarge, space::kLarge, kTitleBand + space::kMedium, space::kMedium};
  column.spacing = space::kSmall;
  column.childAlignment = engine::ui::TextAlign::TopLeft;
  column.expandWidth = true;
  panel.Add<engine::ui::ContentFitter>();

  auto text = [&panel](float size, glm::vec4 colour) -> Text& {
    return kit::Label(panel, "", size, colour, engine::ui::TextAlign::TopLeft);
  };
  Text& task = text(type::kTitle, palette::kSea);
  task.bold = true;
  map.mainTask = task;
  map.mainTaskContext = text(type::kBody, palette::kInk);
  map.mainTaskContext1 = text(type::kCaption, palette::kInkMuted);
  Text& hint = text(type::kCaption, palette::kInkMuted);
  hint.text = kMapHint;
  hint.alignment = engine::ui::TextAlign::Center;
}

void MakeMapMarker(Object& root) {
  RectTransform::Of(root).Place(Vec2(0.5f), Vec2(0), Vec2(kMarkerSize));
  Image& image = root.Add<Image>();
  image.raycastTarget = false;
  Text& label = kit::Label(root, "", type::kCaption, kLabelInk, engine::ui::TextAlign::Center);
  label.bold = true;
  label.wrap = false;
  // Just below the picture.
  RectTransform::Of(label.GetObject())
      .Place(Vec2(0.5f, 0), Vec2(0, -(kMarkerLabelHeight + 2)), Vec2(kMarkerLabelWidth, kMarkerLabelHeight));
}

void FillMap(Map& map) {
  for (size_t i = 0; i < Map::kSteps; ++i) map.steps[i] = kSteps[i];
  map.mapMarkerPrefab = MakeMapMarker;
  map.markerTextures[static_cast<size_t>(Map::MarkerType::Player)] = HudPicture(HudGlyph::Arrow);
  map.markerTextures[static_cast<size_t>(Map::MarkerType::Ping)] = HudPicture(HudGlyph::Ring);
  map.markerTextures[static_cast<size_t>(Map::MarkerType::Gem)] = HudPicture(HudGlyph::Gem);
  map.markerTextures[static_cast<size_t>(Map::MarkerType::Other)] = HudPicture(HudGlyph::Pin);
}

}  // namespace

void BuildMapScreen(engine::Object& shakeRoot) {
  // The map's component stays active, so that it is found while the screen is closed.
  Object& holder = kit::Element(shakeRoot, "Map");
  RectTransform::Of(holder).Fill();
  auto& map = holder.Add<Map>();
  Object& screen = kit::Element(holder, "MapScreen");
  RectTransform::Of(screen).Fill();
  map.mapParent = screen;
  FillMap(map);
  BuildDim(screen);
  Object& frame = BuildFrame(screen, map);
  BuildCloseButton(frame, map);
  BuildTaskPanel(screen, map);
  map.SetMainTask();
  screen.SetActive(false);

  Object& pings = Object::Create("PingController");
  pings.Add<PingController>().pingPrefab = MakePingMarker;
}

// --- world markers ---

namespace {

constexpr float kPingLife = PlayerPing::kLifetime + 1.5f;
constexpr glm::vec4 kPingColour = engine::ui::Rgb(0xFFD24A);
constexpr glm::vec4 kObjectiveColour = engine::ui::Rgb(0xFFB23A);
// The name stands this share of the camera distance above the pin, a steady gap on screen.
constexpr float kNameRise = 0.045f;
constexpr const char* kPinGlyph = "▼";

}  // namespace

void MakePingMarker(engine::Object& root) {
  root.SetName("Ping");
  Object& pin = root.AddChild("Pin");
  auto& point = pin.Add<engine::ui::WorldLabel>();
  point.text = kPinGlyph;
  point.fontSize = type::kLabel;
  point.color = kPingColour;
  point.plate = false;
  Object& name = root.AddChild("Name");
  name.transform().SetLocalPosition(glm::vec3(0, kNameRise, 0));
  auto& label = name.Add<engine::ui::WorldLabel>();
  label.fontSize = type::kBody;
  label.color = kPingColour;
  auto& ping = root.Add<PlayerPing>();
  ping.pingText = label;
  root.Add<DestroyObject>().time = kPingLife;
}

void MakeObjectivePing(engine::Object& root) {
  root.SetName("ObjectivePing");
  auto& label = root.Add<engine::ui::WorldLabel>();
  label.fontSize = type::kTitle;
  label.color = kObjectiveColour;
  root.Add<ObjectivePing>().text = label;
}

}  // namespace borl::content
