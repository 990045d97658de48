// Building in the match scene: the build manager with every build template, the translucent ghost, the
// rotation hint and the puff of dust with which a build appears.
#pragma once

namespace engine {
class Object;
}

namespace borl::content {

/// Dust rising where a build appears, with the knock of the build.
void MakeBuildFx(engine::Object& root);
/// Builds the build manager, its ghost and its hint into the match scene.
void BuildBuildingOfMatch();

}  // namespace borl::content
