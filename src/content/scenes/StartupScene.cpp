#include "content/scenes/StartupScene.h"

#include "core/startup/Startup.h"
#include "engine/scene/Runtime.h"

namespace borl {

void BuildStartupScene() {
  engine::Object& canvas = engine::Object::Create("Canvas");
  // TODO(Canvas): the spinning loading image on the interface's canvas.
  engine::Object& spinner = canvas.AddChild("Spinner");
  spinner.SetActive(false);
  engine::Object::Create("Startup").Add<Startup>().spinner = spinner;
}

}  // namespace borl
