// Drawing tests: a real engine with an offscreen window, small so that frames are quick. Pictures are read
// back and checked where a fault would show. Without a device that can draw, each test skips with the reason.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "engine/render/Window.h"
#include "support/EngineTest.h"
#include "support/LeakCheck.h"

namespace borl::test {

class RenderTest : public EngineTest {
 protected:
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 90;

  void SetUp() override {
    PauseLeakCheck();
    EngineTest::SetUp();
    engine::WindowOptions options;
    options.mode = engine::WindowMode::Offscreen;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = 0;
    try {
      window_ = &engine::Window::Create(options);
    } catch (const std::exception& e) {
      GTEST_SKIP() << "no drawing device here: " << e.what();
    }
    renderer().environment.fogMode = engine::FogMode::Off;
  }

  void TearDown() override {
    EngineTest::TearDown();
    ResumeLeakCheck();
  }

  engine::Renderer& renderer() { return engine::Renderer::Get(); }
  engine::Window& window() { return *window_; }

  /// A camera at `position` looking along +z (or `forward`), clearing to a flat colour.
  engine::Camera& AddCamera(engine::Vec3 position = {0, 0, 0}, engine::Vec3 forward = {0, 0, 1},
                            engine::Vec4 background = {0, 0, 0, 1}) {
    auto& object = engine::Object::Create("Camera");
    object.transform().SetPosition(position);
    object.transform().SetRotation(engine::LookRotation(forward));
    auto& camera = object.Add<engine::Camera>();
    camera.clear = engine::CameraClear::Color;
    camera.backgroundColor = background;
    return camera;
  }

  static std::shared_ptr<engine::Material> Unlit(engine::Vec4 color) {
    auto m = engine::Material::Create("Unlit");
    m->SetMainColor(color);
    m->SetFloat("_Fog", 0);
    return m;
  }

  engine::MeshRenderer& AddRenderer(std::shared_ptr<engine::render::Mesh> mesh, std::shared_ptr<engine::Material> m,
                                    engine::Vec3 position, std::string name = "Shape") {
    auto& object = engine::Object::Create(std::move(name));
    object.transform().SetPosition(position);
    auto& r = object.Add<engine::MeshRenderer>();
    r.mesh = std::move(mesh);
    r.SetMaterial(std::move(m));
    return r;
  }

  /// Draws one frame and reads the screen back.
  void Draw() {
    Step();
    screen_ = renderer().ReadScreen();
    ASSERT_EQ(screen_.size(), static_cast<size_t>(kWidth * kHeight * 4));
  }

  /// A pixel of the last drawn frame, x from the left and y from the bottom.
  std::array<int, 4> Pixel(int x, int y) const {
    size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
    return {screen_[i], screen_[i + 1], screen_[i + 2], screen_[i + 3]};
  }
  std::array<int, 4> Centre() const { return Pixel(kWidth / 2, kHeight / 2); }
  const std::vector<uint8_t>& Screen() const { return screen_; }

  /// The sum of absolute channel differences between two frames.
  static long Difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    long d = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) d += std::abs(int(a[i]) - int(b[i]));
    return d;
  }

 private:
  engine::Window* window_ = nullptr;
  std::vector<uint8_t> screen_;
};

}  // namespace borl::test
