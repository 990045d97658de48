// Templates of world objects. A template is a function that fills a new inactive object (components, children,
// models); instantiating it places the object and activates it. The island's templates are authored content.
#pragma once

#include <functional>

namespace engine {
class Object;
}

namespace borl {

using ObjectTemplate = std::function<void(engine::Object&)>;

}  // namespace borl
