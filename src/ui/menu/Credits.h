// A credit button's action: opens a web page in the system's browser.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace borl {

class Credits : public engine::Component {
 public:
  /// Only http and https addresses open; anything else is refused with std::invalid_argument.
  static void LoadPage(const std::string& url);
};

}  // namespace borl
