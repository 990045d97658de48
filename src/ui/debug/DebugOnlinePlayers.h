// A test piece that puts two placeholder players into the running match, for looking at remote bodies alone.
#pragma once

#include "engine/scene/Component.h"

namespace borl {

class DebugOnlinePlayers : public engine::Component {
 protected:
  void OnStart() override;
};

}  // namespace borl
