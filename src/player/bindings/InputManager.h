// The match's eleven key bindings for keyboard and mouse play, loaded from the settings record when the
// component starts. The desktop controls, the spectator and free cameras, building and interacting read them.
#pragma once

#include <string>

#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"

namespace borl {

struct PlayerSave;

class InputManager : public engine::Component {
 public:
  static inline engine::KeyCode forward = engine::KeyCode::W;
  static inline engine::KeyCode backwards = engine::KeyCode::S;
  static inline engine::KeyCode left = engine::KeyCode::A;
  static inline engine::KeyCode right = engine::KeyCode::D;
  static inline engine::KeyCode jump = engine::KeyCode::Space;
  static inline engine::KeyCode sprint = engine::KeyCode::LeftShift;
  static inline engine::KeyCode interact = engine::KeyCode::E;
  static inline engine::KeyCode inventory = engine::KeyCode::Tab;
  static inline engine::KeyCode map = engine::KeyCode::M;
  static inline engine::KeyCode leftClick = engine::KeyCode::Mouse0;
  static inline engine::KeyCode rightClick = engine::KeyCode::Mouse1;

  /// Copies the bindings from the stored settings; a name that is no key keeps that binding's default.
  void Init();
  static void Load(const PlayerSave& save);
  /// The binding's key as a name, as the tutorial and chat texts show it.
  static std::string Name(engine::KeyCode key);

 protected:
  void OnStart() override { Init(); }
};

}  // namespace borl
