// The LAN panel: hosts a LAN match on a typed port and connects this machine's own client to it, or connects to
// a typed address. Its start menu goes once the host has greeted this client; a status line tells the player
// where the connection stands and what arrives.
//
// One instance; a second one removes itself.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace borl {

class UiManager : public engine::Component {
 public:
  static inline engine::Ref<UiManager> instance;

  // Authored.
  engine::Ref<engine::Object> lobbyCam;   ///< hidden once hosting or connecting starts
  engine::Ref<engine::Object> startMenu;  ///< hidden once the host has greeted this client
  engine::Ref<engine::ui::TextField> ipField;
  engine::Ref<engine::ui::TextField> portField;
  engine::Ref<engine::ui::Text> status;

  /// Hosts on the typed port and connects this machine's own client to it.
  void Host();
  /// Connects to the typed address and port.
  void ConnectToServer();
  /// The host has greeted this client.
  void ConnectionSuccessful();

  /// The status line's text now.
  static std::string StatusText();

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  /// The typed port; nothing, with the status line saying why, when it is no port.
  std::optional<int> TypedPort();
  void Hide(engine::Ref<engine::Object>& object);
  std::string problem_;
};

}  // namespace borl
