// A fault that ends the start of the game with one line the player can act on, such as a data folder that
// cannot be written. The app prints the message and exits with a failure status.
#pragma once

#include <stdexcept>

namespace engine {

class StartupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
