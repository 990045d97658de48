// A small scene with the interface hub for the hub's and the toasts' tests: a canvas, the hub, screens that
// record what the hub asks of them, and the game's real toast and loading screens, in that drawing order.
#pragma once

#include <string>
#include <vector>

#include "support/EngineTest.h"
#include "ui/hub/UIManager.h"
#include "ui/toast/UIMenuToast.h"

namespace borl::test {

/// A screen that notes each operation the hub calls on it.
class RecordingMenu : public UIMenuBase {
 public:
  std::vector<std::string>* calls = nullptr;
  void Setup() override;
  void Init() override { Note("Init"); }
  void Suspend() override { Note("Suspend"); }
  void Resume() override { Note("Resume"); }
  void Cleanup() override { Note("Cleanup"); }

 private:
  void Note(const std::string& what);
};

class HubTest : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// A recording screen under the hub's root; authored inactive unless `active`.
  RecordingMenu& AddScreen(const std::string& name, UIMenuBase::MenuType type, bool active = false);
  /// Builds the hub over the screens added so far plus the real loading and toast screens, and starts it.
  void StartHub();

  UIManager& hub() { return *hub_; }
  UIMenuToast& toast() { return *toast_; }

  std::vector<std::string> calls;  // "<screen>.<operation>", in order

 private:
  engine::Object* root_ = nullptr;
  engine::Object* shakeRoot_ = nullptr;
  engine::Ref<UIManager> hub_;
  engine::Ref<UIMenuToast> toast_;
};

}  // namespace borl::test
