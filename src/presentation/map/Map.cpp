/*
 * Paints the island's height map into a picture and keeps the player's icon and the markers placed
 * over it. GenerateMap has to run first, because it sets the ratio that turns world positions into
 * map positions and the limit for dragging. ToggleMap opens and closes the panel, and OnUpdate
 * moves the icons only while it is open. MapDragArea passes pointer events to the current Map,
 * which pans and zooms the picture.
 */
#include "presentation/map/Map.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "ads/AdMgrHelper.h"
#include "core/boat/Boat.h"
#include "core/config/ConfigDyncmicClient.h"
#include "engine/math/Rotation.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "online/room/ServerGameConfig.h"
#include "player/movement/PlayerMovement.h"
#include "world/map/MapGenerator.h"
#include "world/terrain/TextureData.h"
#include "world/terrain/TextureGenerator.h"

namespace borl {
namespace {

using engine::ui::RectTransform;

void SetShown(const engine::Ref<engine::Object>& o, bool shown) {
  if (auto* object = o.TryGet()) object->SetActive(shown);
}

// The terrain's lowest layer is the sea floor, which the map shows as the water over it, deep far out and
// light in the shallows; land takes its layer's tint, lit from the north-west by its slope.
// A layer counts from this far above its start height, as the terrain's colours do.
constexpr float kLayerLift = 0.1f;
// Brightness per unit of height difference across two cells (heights in 0..1), and its bounds.
constexpr float kShadeStrength = 8;
constexpr float kDarkest = 0.72f;
constexpr float kBrightest = 1.2f;

// Colour (x, y) is picture pixel (x, y), row 0 at the bottom: the map's row 0, its north edge, is the top.
std::vector<glm::vec4> IslandColours(const HeightMap& heights, const TextureData& layers) {
  if (layers.layers.size() < 2) throw std::logic_error("the island needs a sea layer and a land layer to paint");
  const int w = heights.Width();
  const int h = heights.Height();
  // Layer 1 is the lowest land, so everything up to its lifted start height is painted as water.
  const float seaLevel = layers.layers[1].startHeight + kLayerLift;
  // Beyond an edge the border cell stands in for its missing neighbour, so slopes there span one
  // cell instead of two.
  auto at = [&](int x, int y) { return heights(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1)); };
  std::vector<glm::vec4> colours(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int row = 0; row < h; ++row) {
    // Picture rows run upwards and map rows downwards: with 100 rows, picture row 0 reads map row
    // 99, the south edge.
    int y = h - 1 - row;
    for (int x = 0; x < w; ++x) {
      float v = heights(x, y);
      glm::vec4 c;
      if (v <= seaLevel) {
        // A sea level of 0 or less cannot be divided by; such a cell takes the full shallow
        // colour.
        float shallow = seaLevel > 0 ? std::clamp(v / seaLevel, 0.0f, 1.0f) : 1.0f;
        // Squaring keeps the light colour close to the shore: at half the sea level's height only
        // a quarter of it is mixed in.
        c = glm::mix(Map::kDeepSea, Map::kShallowSea, shallow * shallow);
      } else {
        // Rising to the east and to the south faces the light.
        float east = at(x + 1, y) - at(x - 1, y);
        float south = at(x, y + 1) - at(x, y - 1);
        // A rise of 0.01 to the east and 0.005 to the south gives 1 + 8 * 0.015 = 1.12. Sums above
        // 0.025 or below -0.035 reach the bounds.
        float shade = std::clamp(1 + kShadeStrength * (east + south), kDarkest, kBrightest);
        c = TextureGenerator::GetColor(v, layers);
        c = glm::vec4(glm::vec3(c) * shade, 1);
      }
      colours[static_cast<size_t>(row) * w + x] = c;
    }
  }
  return colours;
}

bool Alive(const engine::Ref<engine::Object>& o) {
  auto* object = o.TryGet();
  // An object switched off through one of its parents counts as not alive, too.
  return object != nullptr && object->ActiveInHierarchy();
}

}  // namespace

void Map::OnCreate() {
  Instance = this;
  active = false;
  mapMarkers.clear();
}

void Map::OnStart() {
  // Applies the current state instead of plainly hiding, so a toggle that came before the start
  // still holds.
  Show(active);
}

void Map::OnDestroy(engine::DestroyReason) {
  if (Instance.TryGet() == this) Instance.Reset();
}

// Changes only what is seen; `active`, which OnUpdate obeys, is left to the caller.
void Map::Show(bool shown) {
  SetShown(mapParent, shown);
}

// --- opening and the task panel ---

void Map::ToggleMap() {
  active = !active;
  Show(active);
  // Closing ends here; the task text and the ad belong to opening only.
  if (!active) return;
  SetMainTask();
  if (ServerGameConfig::ins().mNewPlayerTime <= 0) StartRoutine(ShowAD());
}

engine::Routine Map::ShowAD() {
  co_await engine::Seconds(kAdDelay);
  AdMgrHelper::ShowAD(ConfigDyncmicClient::ins.EnableADOpenMap);
}

// Called on opening, so the panel shows the boat's state at that moment and does not follow it
// while the map stays open. The repair list is hidden first and comes back only for a found boat
// that still needs work.
void Map::SetMainTask() {
  if (auto* list = mainTaskContext1.TryGet()) list->GetObject().SetActive(false);
  auto* boat = Boat::Instance.TryGet();
  // Without a boat the status is Hidden, so the Found case below can use `boat` without a null
  // check.
  Boat::BoatStatus status = boat != nullptr ? boat->status : Boat::BoatStatus::Hidden;
  const MainTaskStep* step = nullptr;
  switch (status) {
    case Boat::BoatStatus::Hidden:
    case Boat::BoatStatus::Marked:
      step = &steps[0];
      break;
    case Boat::BoatStatus::Found:
      if (boat->CheckBoatFullyRepaired()) {
        step = &steps[2];
        break;
      }
      // While repairs are left, the list of them shows under the step.
      step = &steps[1];
      if (auto* list = mainTaskContext1.TryGet()) {
        list->text = boat->GetRepairContext();
        list->GetObject().SetActive(true);
      }
      break;
    case Boat::BoatStatus::LeftIsland:
      step = &steps[3];
      break;
  }
  // A status outside the cases leaves the step texts as they were.
  if (step == nullptr) return;
  if (auto* text = mainTask.TryGet()) text->text = step->text;
  if (auto* text = mainTaskContext.TryGet()) text->text = step->context;
}

// --- the picture ---

void Map::GenerateMap() {
  auto& picture = mapRender.Get();
  mapSize = RectTransform::Of(picture.GetObject()).Size().x;
  // Canvas units per world unit, from the picture's width alone. A picture 500 wide over 1000
  // world units would give 0.5.
  mapRatio = mapSize / static_cast<float>(MapGenerator::mapChunkSize * MapGenerator::worldScale);
  auto& generator = MapGenerator::Instance.Get();
  if (generator.textureData == nullptr) throw std::logic_error("the island has no terrain layers to paint");
  const HeightMap& heights = generator.heightMap;
  // The ratio above assumes this many cells across; a map of another size would put markers beside
  // the places they mean.
  if (heights.Width() != MapGenerator::mapChunkSize || heights.Height() != MapGenerator::mapChunkSize) {
    throw std::logic_error(fmt::format("the island's map is {} x {} cells", heights.Width(), heights.Height()));
  }
  auto texture = TextureGenerator::textureFromColorMap(IslandColours(heights, *generator.textureData), heights.Width(),
                                                       heights.Height());
  // Smooth between cells: the picture is shown up to six times its size.
  texture->filter = engine::render::TextureFilter::Linear;
  picture.sprite = engine::ui::Sprite::Whole(texture);
  // Half the picture, so at zoom 1 a drag can bring its edge to where its centre was, but no
  // further.
  maxPos = glm::vec3(mapSize * 0.5f, mapSize * 0.5f, 0);
}

glm::vec3 Map::WorldPositionToMap(glm::vec3 worldPos) const {
  // World x runs right and world z runs up; height is dropped. At a ratio of 0.5, a world position
  // of (200, 30, -80) lands at (100, -40).
  return glm::vec3(worldPos.x, worldPos.z, 0) * mapRatio;
}

glm::vec2 Map::ClampVector(glm::vec2 v, glm::vec2 max) {
  return glm::vec2(std::clamp(v.x, -max.x, max.x), std::clamp(v.y, -max.y, max.y));
}

// --- markers ---

Map::MapMarker Map::AddMarker(engine::Object& t, MarkerType markerType, const engine::ui::Sprite& texture,
                              glm::vec4 col, const std::string& name, float scale) {
  auto index = static_cast<size_t>(markerType);
  // Checked even when the caller brings its own picture, so a type always needs an entry in
  // markerTextures. A negative type becomes a huge index and fails here as well.
  if (index >= markerTextures.size()) {
    throw std::out_of_range(fmt::format("map marker type {} has no picture", static_cast<int>(markerType)));
  }
  engine::Object& marker =
      engine::Object::Instantiate(mapMarkerPrefab, glm::vec3(0), engine::Quat(1, 0, 0, 0), &markerParent.Get());
  auto* image = marker.Get<engine::ui::Image>();
  if (image != nullptr) {
    image->sprite = markerTextures[index];
    image->color = col;
  }
  RectTransform::Of(marker).anchoredPosition = glm::vec2(WorldPositionToMap(t.transform().Position()));
  // Multiplies the prefab's own scale: 0.5 in the prefab with a `scale` of 2 ends at 1.
  marker.transform().SetLocalScale(marker.transform().LocalScale() * scale);
  // The caller's picture, if not empty, wins over the one for the type.
  if (image != nullptr && !texture.Empty()) image->sprite = texture;
  // Keeps both the icon and the object it follows; the list and the caller each hold a record, and
  // RemoveMarker needs only the icon to find the entry.
  MapMarker record{markerType, marker, t};
  mapMarkers.push_back(record);
  if (auto* label = marker.GetInChildren<engine::ui::Text>(true)) label->text = name;
  if (markerType == MarkerType::Player) marker.SetParent(&playerMarkerParent.Get(), false);
  return record;
}

void Map::RemoveMarker(const MapMarker& marker) {
  if (auto* o = marker.marker.TryGet()) o->Destroy();
  // Pass a record of your own, as AddMarker returns, not an element of mapMarkers: erasing moves
  // the elements while `marker` is still being compared.
  std::erase_if(mapMarkers, [&marker](const MapMarker& m) { return m.marker == marker.marker; });
}

// --- each frame while open ---

void Map::OnUpdate() {
  if (!active) return;
  PlacePlayerIcon();
  PlaceMarkers();
}

void Map::PlacePlayerIcon() {
  auto* body = PlayerMovement::Instance.TryGet();
  auto* icon = playerIcon.TryGet();
  if (body == nullptr || icon == nullptr) return;
  RectTransform::Of(*icon).anchoredPosition = glm::vec2(WorldPositionToMap(body->GetObject().transform().Position()));
  auto* facing = body->orientation.TryGet();
  // The yaw comes from the body's orientation object where there is one, since that may be turned
  // apart from the body itself.
  float yaw = (facing != nullptr ? facing->transform() : body->GetObject().transform()).EulerAngles().y;
  // Yaw turns from up towards right on the map, while a positive z turns left, hence the sign:
  // facing along world x, a yaw of 90, becomes -90 and points the icon right.
  icon->transform().SetLocalRotation(engine::Euler(0, 0, -yaw));
}

void Map::PlaceMarkers() {
  for (const MapMarker& m : mapMarkers) {
    auto* marker = m.marker.TryGet();
    // An icon destroyed elsewhere is passed over; its entry stays until RemoveMarker.
    if (marker == nullptr) continue;
    // Checked each frame, so an icon hides with its object and returns if the object is switched
    // on again.
    bool shown = Alive(m.worldObject);
    marker->SetActive(shown);
    if (shown) {
      RectTransform::Of(*marker).anchoredPosition =
          glm::vec2(WorldPositionToMap(m.worldObject->transform().Position()));
    }
  }
}

// --- pan and zoom ---

float Map::Zoom() const {
  auto* picture = map.TryGet();
  // The picture's scale is the only store of the zoom; Scroll writes it evenly on all axes, so x
  // is enough.
  return picture != nullptr ? picture->transform().LocalScale().x : 1.0f;
}

void Map::BeginHold(glm::vec2 pointer) {
  // HoldTo works from these two start points, not from the last frame, so a drag held against the
  // limit does not drift.
  startHoldPos = pointer;
  if (auto* picture = map.TryGet()) startMapPos = RectTransform::Of(*picture).anchoredPosition;
}

void Map::HoldTo(glm::vec2 pointer) {
  auto* picture = map.TryGet();
  if (picture == nullptr) return;
  // The limit grows with the zoom: a half size of 200 allows 600 at a zoom of 3.
  glm::vec2 limit = glm::vec2(maxPos) * Zoom();
  // With the picture at (10, 0), moving the pointer from (100, 50) to (130, 40) puts it at (40,
  // -10), if within the limit.
  RectTransform::Of(*picture).anchoredPosition = ClampVector(startMapPos - (startHoldPos - pointer), limit);
}

void Map::Scroll(float wheel) {
  auto* picture = map.TryGet();
  if (picture == nullptr || wheel == 0) return;
  float zoom = Zoom();
  // Only the wheel's direction counts; a larger turn still moves the zoom by one step.
  zoom = wheel > 0 ? std::min(zoom + kZoomStep, kMaxZoom) : std::max(zoom - kZoomStep, kMinZoom);
  picture->transform().SetLocalScale(glm::vec3(zoom));
}

// --- the frame that catches the pointer ---

glm::vec2 MapDragArea::ToCanvas(glm::vec2 pixels) const {
  // Anchored positions are in canvas units, so the pointer is converted to keep the picture under
  // it; with no canvas the pixels pass through unchanged.
  auto* canvas = RectTransform::Of(GetObject()).GetCanvas();
  return canvas != nullptr ? canvas->ScreenToCanvas(pixels) : pixels;
}

void MapDragArea::OnPointerDown(engine::ui::PointerEventData& e) {
  if (auto* map = Map::Instance.TryGet()) map->BeginHold(ToCanvas(e.position));
}

void MapDragArea::OnDrag(engine::ui::PointerEventData& e) {
  // Relies on OnPointerDown having recorded the start of this drag, and must use the same
  // conversion as it does.
  if (auto* map = Map::Instance.TryGet()) map->HoldTo(ToCanvas(e.position));
}

void MapDragArea::OnScroll(engine::Vec2 steps) {
  if (auto* map = Map::Instance.TryGet()) map->Scroll(steps.y);
}

}  // namespace borl
