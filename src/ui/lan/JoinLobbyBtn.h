// A text field and a button that join a platform lobby by its typed id.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class TextField;
}  // namespace engine::ui

namespace borl {

class JoinLobbyBtn : public engine::Component {
 public:
  engine::Ref<engine::ui::TextField> inputField;

  /// Bound to the button: joins the typed lobby, or tells the player that the id is not one.
  void JoinLobby();

  /// The whole text as an unsigned 64-bit number, or none.
  static std::optional<uint64_t> ParseLobbyId(std::string_view text);
};

}  // namespace borl
