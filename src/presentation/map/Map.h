// The island map screen: a picture of the generated island with the local player's arrow and markers that
// follow world objects (the ship, the guardians' gems, gems lying about), beside a panel that names the current
// task of the boat's ending. It opens and closes from the player's controls, pans by dragging and zooms by the
// wheel; opening it may play an ad once the new player's ad-free time has run out. The arrow and the markers are
// placed only while the screen is open.
//
// Map units are the map picture's own canvas units at zoom 1, with the island's centre at the origin, +x east
// and +y north; the zoom is the picture's uniform scale.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace borl {

class Map : public engine::Component {
 public:
  enum class MarkerType : int32_t { Player = 0, Ping = 1, Gem = 2, Other = 3 };
  static constexpr size_t kMarkerTypes = 4;

  struct MapMarker {
    MarkerType type = MarkerType::Other;
    /// The marker's element on the map.
    engine::Ref<engine::Object> marker;
    /// The world object it follows; while it is gone or inactive the marker hides.
    engine::Ref<engine::Object> worldObject;
  };

  struct MainTaskStep {
    std::string text;
    std::string context;
  };
  /// The task panel's steps: find the ship, repair it, sail, and the voyage itself.
  static constexpr size_t kSteps = 4;

  using Template = std::function<void(engine::Object&)>;

  static inline engine::Ref<Map> Instance;

  /// Each wheel step adds or takes this much zoom, within these limits.
  static constexpr float kZoomStep = 0.3f;
  static constexpr float kMaxZoom = 6;
  static constexpr float kMinZoom = 0.2f;
  /// Seconds from opening to the ad request.
  static constexpr float kAdDelay = 0.1f;
  /// The sea on the map, far out and in the shallows.
  static constexpr glm::vec4 kDeepSea{0.12f, 0.37f, 0.53f, 1};
  static constexpr glm::vec4 kShallowSea{0.33f, 0.68f, 0.8f, 1};

  // --- authored ---
  /// The screen's root, shown exactly while the map is open.
  engine::Ref<engine::Object> mapParent;
  /// The island picture's element: dragged to pan, scaled to zoom; markers and the arrow ride on it.
  engine::Ref<engine::Object> map;
  engine::Ref<engine::ui::Image> mapRender;
  engine::Ref<engine::Object> playerIcon;
  engine::Ref<engine::Object> markerParent;
  engine::Ref<engine::Object> playerMarkerParent;
  /// An image element with a text among its children.
  Template mapMarkerPrefab;
  /// The picture of each marker type.
  std::array<engine::ui::Sprite, kMarkerTypes> markerTextures;
  std::array<MainTaskStep, kSteps> steps;
  engine::Ref<engine::ui::Text> mainTask;
  engine::Ref<engine::ui::Text> mainTaskContext;
  /// The list of repairs and their counts, shown while the ship is being repaired.
  engine::Ref<engine::ui::Text> mainTaskContext1;

  // --- state ---
  bool active = false;
  /// The picture's width in canvas units, read by GenerateMap.
  float mapSize = 0;
  /// Map units per world unit.
  float mapRatio = 0;
  /// The pan limit at zoom 1: half the picture on each axis.
  glm::vec3 maxPos{0};
  std::vector<MapMarker> mapMarkers;
  /// Pointer and picture positions, in canvas units, where the current drag began.
  glm::vec2 startHoldPos{0};
  glm::vec2 startMapPos{0};

  /// Opens the screen when closed, closes it when open.
  void ToggleMap();
  /// A marker at `t` that follows it from now on. `texture` replaces the type's picture when it is not empty;
  /// `scale` multiplies the template's. Throws std::out_of_range for a type without a picture slot.
  MapMarker AddMarker(engine::Object& t, MarkerType markerType, const engine::ui::Sprite& texture, glm::vec4 col,
                      const std::string& name, float scale);
  /// Removes the marker's element, if it is still there, and its record.
  void RemoveMarker(const MapMarker& marker);
  /// Paints the island picture from the generated height map and sets the scale factors.
  void GenerateMap();
  glm::vec3 WorldPositionToMap(glm::vec3 worldPos) const;
  /// Each axis clamped to -max..max.
  static glm::vec2 ClampVector(glm::vec2 v, glm::vec2 max);
  /// Fills the task panel from the boat's progress.
  void SetMainTask();

  // --- the pointer, in canvas units ---
  void BeginHold(glm::vec2 pointer);
  /// The picture follows the pointer, held within the pan limit at the present zoom.
  void HoldTo(glm::vec2 pointer);
  /// Positive steps zoom in.
  void Scroll(float wheel);
  float Zoom() const;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy(engine::DestroyReason reason) override;
  void OnUpdate() override;

 private:
  engine::Routine ShowAD();
  void PlacePlayerIcon();
  void PlaceMarkers();
  void Show(bool shown);
};

/// The map picture's frame: it hands presses, drags and the wheel over it to the map, in canvas units.
class MapDragArea : public engine::Component,
                    public engine::ui::PointerDownHandler,
                    public engine::ui::DragHandler,
                    public engine::ui::ScrollHandler {
 public:
  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  bool DragsImmediately() const override { return true; }
  void OnScroll(engine::Vec2 steps) override;

 private:
  glm::vec2 ToCanvas(glm::vec2 pixels) const;
};

}  // namespace borl
