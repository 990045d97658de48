// The woodman of the camps as a template: a bearded forest dweller in a leaf cape with a club, its outfit for
// the five trades (tools and hats drawn from the item models and its own hat models), its trade interaction
// child, its peaceful-then-hostile mind, and the body, hit target and blow that every mob has.
#pragma once

namespace engine {
class Object;
}

namespace borl {
class hahahayes;
}

namespace borl::content {

/// The mob table's name of the kind.
inline constexpr const char* kWoodmanType = "Woodman";

void MakeWoodman(engine::Object& root);
/// The figure alone: the model, its state machine and its outfit, undressed.
hahahayes& MakeWoodmanFigure(engine::Object& root);

}  // namespace borl::content
