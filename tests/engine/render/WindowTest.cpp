// The window's modes, its event hand-off and screenshots.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/render/RenderTest.h"

namespace borl::test {
namespace {

// Drives a real window through SDL's event queue and its buffer swaps, then repeats the basics
// with no window at all. Events are pushed into SDL's queue and reach listeners only when the
// window polls. A screenshot needs a drawn frame, so the order of Step, SaveScreenshot and
// SwapBuffers decides whether the file is written at once or later. The headless tests create
// their own window, since the mode is what they examine.
class WindowTest : public RenderTest {};

TEST_F(WindowTest, RawEventsReachListenersInOrderUntilRemoved) {
  std::vector<int> seen;
  int first = window().AddEventListener([&](const SDL_Event& e) {
    // The queue may also hold events from SDL or the window system, so only the test's own type is
    // noted.
    if (e.type == SDL_USEREVENT) seen.push_back(1);
  });
  window().AddEventListener([&](const SDL_Event& e) {
    if (e.type == SDL_USEREVENT) seen.push_back(2);
  });
  SDL_Event event{};
  event.type = SDL_USEREVENT;
  SDL_PushEvent(&event);
  window().PollEvents();
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  window().RemoveEventListener(first);
  // SDL copies the event into its queue, so the same struct can be pushed again.
  SDL_PushEvent(&event);
  window().PollEvents();
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 2}));
}

TEST_F(WindowTest, ACloseRequestAsksTheRuntimeToQuit) {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
  window().PollEvents();
  EXPECT_TRUE(window().CloseRequested());
  EXPECT_TRUE(runtime().QuitRequested());
}

TEST_F(WindowTest, AScreenshotIsAPngOfTheWindowsSizeTakenAtTheSwap) {
  AddCamera({0, 0, 0}, {0, 0, 1}, {1, 0, 0, 1});
  auto path = (DataDir() / "shot.png").string();
  window().SaveScreenshot(path);  // nothing drawn yet: waits for the next swap
  EXPECT_FALSE(std::filesystem::exists(path));
  Step();
  window().SwapBuffers();
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in.good());
  // A PNG opens with an 8-byte signature, then the length and type of its first chunk (4 bytes
  // each), so the width sits at byte 16 and the height at byte 20.
  unsigned char head[24] = {};
  in.read(reinterpret_cast<char*>(head), sizeof(head));
  EXPECT_EQ(head[1], 'P');
  EXPECT_EQ(head[2], 'N');
  EXPECT_EQ(head[3], 'G');
  // PNG stores numbers with the high byte first: 0, 0, 2, 128 reads as 2 * 256 + 128 = 640.
  auto be32 = [&](int at) { return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]; };
  EXPECT_EQ(be32(16), kWidth);
  EXPECT_EQ(be32(20), kHeight);
}

TEST_F(WindowTest, AScreenshotIntoAMissingFolderFails) {
  AddCamera();
  // With a frame already drawn the save isn't put off to a swap, so the error comes out of the
  // call itself.
  Step();
  EXPECT_THROW(window().SaveScreenshot((DataDir() / "no" / "such" / "shot.png").string()), std::runtime_error);
}

class HeadlessTest : public EngineTest {};

TEST_F(HeadlessTest, ModeNoneDrawsNothingAndKeepsComponentsWorking) {
  engine::WindowOptions options;
  options.mode = engine::WindowMode::None;
  auto& window = engine::Window::Create(options);
  EXPECT_FALSE(window.CanDraw());
  auto& object = engine::Object::Create("Camera");
  auto& camera = object.Add<engine::Camera>();
  auto& shape = engine::Object::Create("Box").Add<engine::MeshRenderer>();
  // Mesh, material and position are all set, so a missing part can't be the reason that the box
  // was not visible.
  shape.mesh = engine::render::Shapes::Box();
  shape.SetMaterial(engine::Material::Create());
  shape.transform().SetPosition({0, 0, 5});
  Step(3);
  EXPECT_EQ(engine::Renderer::Get().DrawnFrames(), 0u);
  EXPECT_TRUE(engine::Renderer::Get().ReadScreen().empty());
  EXPECT_FALSE(shape.WasVisible());
  // The camera's geometry still answers, at the default screen size.
  EXPECT_FLOAT_EQ(camera.Aspect(), 1280.0f / 720.0f);
  EXPECT_THROW(window.SaveScreenshot((DataDir() / "x.png").string()), std::runtime_error);
}

TEST_F(HeadlessTest, WithoutADisplayTheWindowModeFailsWithAMessageForThePlayer) {
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "a display is present here";
  engine::WindowOptions options;
  options.mode = engine::WindowMode::Display;
  try {
    engine::Window::Create(options);
    // Reached only if Create returns, which would mean that no error was raised.
    FAIL() << "a window without a display";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("cannot open its window"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace borl::test
