// The main menu, its lobby and the kinds of toast drawn by the real renderer in an offscreen window at each of
// the three window sizes the game supports: nothing may be clipped or overlap, and the pictures are written as
// PNG files (into BORL_GALLERY_DIR when it is set) for a look. The icons and heads get a sheet of their own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "MenuSceneFixture.h"
#include "content/screens/Icons.h"
#include "core/config/ConfigDyncmicClient.h"
#include "engine/render/Window.h"
#include "engine/ui/Kit.h"
#include "engine/ui/LayoutAudit.h"
#include "support/LeakCheck.h"
#include "ui/hub/UIManager.h"
#include "ui/lobby/LobbyVisuals.h"

namespace borl::test {
namespace {

using engine::Vec2;

std::filesystem::path Gallery(const std::filesystem::path& fallback) {
  if (const char* dir = std::getenv("BORL_GALLERY_DIR")) {
    std::filesystem::create_directories(dir);
    return dir;
  }
  return fallback;
}

constexpr float kSettle = 0.3f;  // seconds a frame while tweens and the camera settle

class MenuPicturesTest : public MenuSceneTest, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  void SetUp() override {
    PauseLeakCheck();
    MenuSceneTest::SetUp();
    engine::WindowOptions options;
    options.mode = engine::WindowMode::Offscreen;
    options.width = GetParam().first;
    options.height = GetParam().second;
    options.vsync = 0;
    try {
      window_ = &engine::Window::Create(options);
    } catch (const std::exception& e) {
      GTEST_SKIP() << "no drawing device here: " << e.what();
    }
  }
  void TearDown() override {
    MenuSceneTest::TearDown();
    ResumeLeakCheck();
  }

  /// Lets the screen settle, checks it for faults and writes its picture.
  void Shoot(const std::string& name) {
    Step(3, kSettle);
    auto [w, h] = GetParam();
    for (const auto& fault : engine::ui::FindLayoutFaults(MenuCanvas())) {
      ADD_FAILURE() << w << "x" << h << " " << name << ": " << fault;
    }
    window_->SaveScreenshot((Gallery(DataDir()) / fmt::format("menu-{}-{}x{}.png", name, w, h)).string());
  }

  engine::Window* window_ = nullptr;
};

TEST_P(MenuPicturesTest, MenuLobbyAndToastsFit) {
  ConfigDyncmicClient::ins.openSaveGame = true;
  LoadMenu();
  Shoot("main");

  Press("新游戏");
  GameLobby lobby;
  lobby.Id = 76561198000042;
  const std::pair<uint64_t, const char*> members[] = {
      {0, "岛主"}, {11, "阿木"}, {12, "小石头"}, {13, "Robin"}, {14, "龙骑士"}};
  for (auto [id, name] : members) {
    GameFriend member(id);
    member.Name = name;
    lobby.AddMembers(member);
  }
  lobby.Owner = lobby.Members.front();
  LobbyVisuals::Instance->OpenLobby(lobby);
  Shoot("lobby");
  Press("生存");
  Press("困难");  // locked: the hint shows, and survival shows its save row
  Shoot("lobby-survival");

  auto hub = UIManager::Instance();
  hub->ShowToast(ToastType::Tips3, "当前存档已存在，是否覆盖？");
  Shoot("toast-question");
  hub->ShowToast(ToastType::InviteGame, "岛主邀请你加入他的队伍", 10);
  Shoot("toast-invite");
  hub->ShowToast(ToastType::IdolTips, "我成为了你的粉丝！", 10);
  hub->SetToastExtra(2, "龙骑士");
  Shoot("toast-follow");
  hub->ShowToast(ToastType::Tips1, "阿木进入了房间", 3);
  Shoot("toast-notice");
  hub->RemoveAllOverlayMenu(false);
  hub->SetLoadingUI(true);
  Shoot("loading");
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuPicturesTest,
                         ::testing::Values(std::pair{1136, 640}, std::pair{1280, 720}, std::pair{1920, 1080}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.first, info.param.second); });

// Every icon on a button-coloured disc and every head, on one sheet.
TEST(IconSheet, EveryIconAndHeadDraws) {
  PauseLeakCheck();
  {
    engine::Runtime runtime;
    engine::WindowOptions options;
    options.mode = engine::WindowMode::Offscreen;
    options.width = 1136;
    options.height = 640;
    options.vsync = 0;
    engine::Window* window = nullptr;
    try {
      window = &engine::Window::Create(options);
    } catch (const std::exception& e) {
      ResumeLeakCheck();
      GTEST_SKIP() << "no drawing device here: " << e.what();
    }
    using namespace engine::ui;
    using engine::Object;
    auto& canvas = engine::Object::Create("Canvas").Add<Canvas>();
    Object& root = canvas.GetObject();
    root.Add<Image>().color = palette::kSurface;
    auto& icons = content::IconSet::Get();
    for (int i = 0; i <= static_cast<int>(content::Icon::Spinner); ++i) {
      Object& disc = kit::Element(root, "Icon");
      RectTransform::Of(disc).Place(Vec2(0, 1),
                                    Vec2(40.0f + static_cast<float>(i % 11) * 96, -40.0f - (i / 11) * 96.0f), Vec2(72));
      Image& face = disc.Add<Image>();
      face.sprite = Theme::Get().Circle();
      face.color = palette::kDeep;
      Object& mark = kit::Element(disc, "Mark");
      RectTransform::Of(mark).Fill(14);
      mark.Add<Image>().sprite = icons.Of(static_cast<content::Icon>(i));
    }
    for (size_t i = 0; i < icons.Heads().size(); ++i) {
      Object& head = kit::Element(root, "Head");
      RectTransform::Of(head).Place(Vec2(0, 0), Vec2(40.0f + static_cast<float>(i) * 120, 60), Vec2(96));
      head.Add<Image>().sprite = icons.Heads()[i];
    }
    runtime.Frame(0.02f);
    runtime.Frame(0.02f);
    if (const char* dir = std::getenv("BORL_GALLERY_DIR")) {
      std::filesystem::create_directories(dir);
      window->SaveScreenshot((std::filesystem::path(dir) / "icons.png").string());
    }
    EXPECT_EQ(icons.Heads().size(), static_cast<size_t>(content::IconSet::kHeadCount));
  }
  ResumeLeakCheck();
}

}  // namespace
}  // namespace borl::test
