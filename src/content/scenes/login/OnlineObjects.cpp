/*
 * Tests the static instance of each component before making its object, so the two are
 * independent: if just one is missing, just that one is made, marked to outlive the scene.
 */
#include "content/scenes/login/OnlineObjects.h"

#include "engine/scene/Object.h"
#include "online/client/OnlineStartup.h"
#include "online/login/SceneGameLogin.h"

namespace borl::content {

void BuildOnlineObjects() {
  if (!OnlineStartup::Instance) {
    engine::Object& client = engine::Object::Create("OnlineClient");
    client.Add<OnlineStartup>();
    client.DontDestroyOnLoad();
  }
  if (!SceneGameLogin::ins) {
    engine::Object& login = engine::Object::Create("SceneGameLogin");
    login.Add<SceneGameLogin>();
    login.DontDestroyOnLoad();
  }
}

}  // namespace borl::content
