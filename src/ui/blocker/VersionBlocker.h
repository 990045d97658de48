// The overlay that blocks the game for the whole run when the client configuration says so: this build is
// outdated, the servers are under maintenance, or the configuration could not be fetched. Every 11th frame it
// looks at the conditions, the update notice first; a shown overlay stays shown. Its go button opens the
// update page or quits, and the update notice alone may offer a close button.
#pragma once

#include "engine/scene/Runtime.h"
#include "engine/ui/Text.h"

namespace borl {

class VersionBlocker : public engine::Component {
 public:
  static constexpr const char* kNetErrorText = "网络连接异常，请检查网络！";
  static constexpr int kCheckEvery = 11;

  engine::Ref<engine::Object> canvas;
  engine::Ref<engine::ui::Text> txt;
  engine::Ref<engine::Object> btn_close;
  int i = 0;

  void OncLICK();
  void OnClickGo();
  void OnClickClose();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Show(const std::string& text, bool closable);
  /// Opens the update page; quits when there is none or it is no web address.
  static void OpenUpdatePage();
};

}  // namespace borl
