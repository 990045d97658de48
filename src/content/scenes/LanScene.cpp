/*
 * Builds the local-network scene: one object carrying the match controller, the client and the
 * network manager, then a menu with an address, a port and two buttons. The menu is a separate
 * function that works on any canvas it is given and returns its UiManager. That component receives
 * references to the controls, and the buttons call its Host and ConnectToServer.
 */
#include "content/scenes/LanScene.h"

#include "core/match/NetworkController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Kit.h"
#include "net/client/LocalClient.h"
#include "net/client/ThreadManagerClient.h"
#include "net/lan/NetworkManager.h"
#include "net/lan/ThreadManagerServer.h"
#include "ui/lan/UiManager.h"

namespace borl {
namespace {

using engine::Object;
using engine::Vec2;
using engine::ui::RectTransform;
using engine::ui::TextAlign;
namespace kit = engine::ui::kit;
namespace palette = engine::ui::palette;
namespace type = engine::ui::type;

constexpr Vec2 kPanelSize{560, 380};
constexpr Vec2 kPanelPlace{0, 30};
constexpr float kLabelX = -200;
// With the sizes below, the label spans -260 to -140 and the field -110 to 230, a gap of 30 inside
// a panel that reaches 280 each way.
constexpr float kFieldX = 60;
constexpr Vec2 kLabelSize{120, 48};
constexpr Vec2 kFieldSize{340, 52};
constexpr float kAddressY = 60;
constexpr float kPortY = -10;
constexpr float kButtonsY = -110;
constexpr Vec2 kButtonSize{220, 60};
// Half the distance between the button centres: at 220 wide, each starts 15 from the middle.
constexpr float kButtonX = 125;
constexpr Vec2 kHintPlace{0, 270};
constexpr Vec2 kHintSize{1000, 40};
constexpr Vec2 kStatusPlace{0, -250};
constexpr Vec2 kStatusSize{1000, 100};

engine::ui::TextField& Field(Object& panel, const char* label, const char* value, float y) {
  auto& text = kit::Label(panel, label, type::kLabel, palette::kInk, TextAlign::Right);
  RectTransform::Of(text.GetObject()).Place(Vec2(0.5f), Vec2(kLabelX, y), kLabelSize);
  auto& field = kit::MakeTextField(panel, label);
  // Sets the starting value without raising a change event.
  field.SetTextWithoutNotify(value);
  RectTransform::Of(field.GetObject()).Place(Vec2(0.5f), Vec2(kFieldX, y), kFieldSize);
  return field;
}

}  // namespace

void BuildLanScene() {
  Object& network = Object::Create("Network");
  network.Add<NetworkController>().networkType = NetworkController::NetworkType::Classic;
  network.Add<LocalClient>();
  network.Add<NetworkManager>();
  // Both sides are ensured because the same scene can host or join.
  ThreadManagerClient::Ensure();
  ThreadManagerServer::Ensure();

  Object& canvas = Object::Create("Canvas");
  canvas.Add<engine::ui::Canvas>();
  BuildLanPanel(canvas);
}

UiManager& BuildLanPanel(engine::Object& canvas) {
  Object& backdrop = kit::Element(canvas, "Backdrop");
  RectTransform::Of(backdrop).Fill();
  backdrop.Add<engine::ui::Image>().color = palette::kSea;

  auto& hint = kit::Label(canvas, "同一局域网内：一台建立主机，其他人输入它的地址连接", type::kLabel, palette::kOnColor,
                          TextAlign::Center);
  RectTransform::Of(hint.GetObject()).Place(Vec2(0.5f), kHintPlace, kHintSize);

  Object& panel = kit::Panel(canvas, "Start Menu");
  RectTransform::Of(panel).Place(Vec2(0.5f), kPanelPlace, kPanelSize);
  kit::TitleBand(panel, "局域网联机");
  // The loopback address reaches only a host on this same machine; a player on another one has to
  // type the host's address.
  auto& ip = Field(panel, "地址", "127.0.0.1", kAddressY);
  auto& port = Field(panel, "端口", "26950", kPortY);
  auto& host = kit::MakeButton(panel, "建立主机", kit::Tone::Primary);
  RectTransform::Of(host.GetObject()).Place(Vec2(0.5f), Vec2(-kButtonX, kButtonsY), kButtonSize);
  auto& join = kit::MakeButton(panel, "连接", kit::Tone::Secondary);
  RectTransform::Of(join.GetObject()).Place(Vec2(0.5f), Vec2(kButtonX, kButtonsY), kButtonSize);

  auto& status = kit::Label(canvas, "未连接", type::kLabel, palette::kOnColor, TextAlign::Center);
  RectTransform::Of(status.GetObject()).Place(Vec2(0.5f), kStatusPlace, kStatusSize);

  UiManager& manager = Object::Create("UiManager").Add<UiManager>();
  // The field is given the hint label's object, so whatever the manager does to lobbyCam happens
  // to the hint.
  manager.lobbyCam = &hint.GetObject();
  manager.startMenu = &panel;
  manager.ipField = &ip;
  manager.portField = &port;
  manager.status = &status;
  host.onClick.AddListener(manager, &UiManager::Host);
  join.onClick.AddListener(manager, &UiManager::ConnectToServer);
  return manager;
}

}  // namespace borl
