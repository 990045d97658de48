// The game's scenes in build order: the runtime loads them by name or by index.
#pragma once

namespace engine {
class Runtime;
}

namespace borl {

void RegisterScenes(engine::Runtime& runtime);

}  // namespace borl
