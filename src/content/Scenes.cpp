#include "content/Scenes.h"

#include "engine/scene/Runtime.h"

namespace borl {

void RegisterScenes(engine::Runtime& runtime) {
  // TODO(ShowcaseScene): the island diorama that stands in front of the menu until the menu exists.
  runtime.RegisterScene("Empty", [] {});
}

}  // namespace borl
