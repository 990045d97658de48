// Text and bars that hang over objects in the world (names, health), drawn beneath the screen's interface.
//
// Each element follows its object's position plus an offset, projected to the window through the camera's
// projection; it is hidden behind the camera and beyond its distance limit. Farther elements draw first.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Color.h"

namespace engine::ui {

class Painter;

/// World to window: x, y in pixels from the bottom left and z the distance in front of the camera
/// (0 or less behind it). Without one set, the main camera's projection is used.
using WorldProjection = std::function<Vec3(Vec3 world)>;

class WorldElement;

class WorldOverlay final : public Module {
 public:
  static WorldOverlay& Get();
  void SetProjection(WorldProjection projection) { projection_ = std::move(projection); }
  const WorldProjection& Projection() const { return projection_; }

  void Register(WorldElement& element);
  void Unregister(WorldElement& element);
  void Draw(Painter& pixels);

 private:
  WorldProjection projection_;
  std::vector<Ref<WorldElement>> elements_;
};

class WorldElement : public Component {
 public:
  Vec3 offset{0};
  /// Not drawn farther than this from the camera; 0: no limit.
  float maxDistance = 0;

  /// Where it is drawn this frame (pixels and depth), or nullopt when hidden.
  std::optional<Vec3> ScreenPoint() const;
  virtual void PaintAt(Painter& pixels, Vec2 screen, float interfaceScale) = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class WorldLabel final : public WorldElement {
 public:
  std::string text;
  float fontSize = 18;  // canvas units
  Color color{1.0f};
  /// A dark plate behind the text, so it reads against the sky and the ground alike.
  bool plate = true;
  void PaintAt(Painter& pixels, Vec2 screen, float interfaceScale) override;
};

class WorldBar final : public WorldElement {
 public:
  float fill = 1;    // 0..1
  Vec2 size{64, 8};  // canvas units
  Color fillColor{0.87f, 0.25f, 0.22f, 1.0f};
  Color backColor{0.08f, 0.08f, 0.1f, 0.75f};
  void PaintAt(Painter& pixels, Vec2 screen, float interfaceScale) override;
};

}  // namespace engine::ui
