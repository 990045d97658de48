// The rebinding prompt: an overlay that waits for one key for a settings row. Escape goes back without a
// change; otherwise the held key with the lowest code is handed to the row.
#pragma once

#include <functional>
#include <string>

#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Text;
}

namespace borl {

class KeyListener : public engine::Component {
 public:
  /// The row waiting for a key: it stores the key as its own and shows its name.
  using Row = std::function<void(engine::KeyCode)>;

  static inline engine::Ref<KeyListener> Instance;

  engine::Ref<engine::ui::Text> alertText;
  engine::Ref<engine::Object> overlay;
  Row currentlyChanging;

  void ListenForKey(Row listener, const std::string& actionName);
  void CloseListener();
  bool Listening() const { return static_cast<bool>(currentlyChanging); }

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;
};

}  // namespace borl
