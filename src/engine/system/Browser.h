// Opens a web address in the system's browser. Only http and https addresses are opened, and the address is
// handed to the opener program as its one argument, with no shell in between, so no text in it can run as a
// command. Openers that have finished are collected at the start of each frame.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Runtime.h"

namespace engine {

class Browser : public Module {
 public:
  static constexpr const char* kDefaultOpener = "xdg-open";

  ~Browser() override;

  /// The program that opens an address, looked up on PATH; it receives the address as its only argument.
  std::string opener = kDefaultOpener;

  /// Throws std::invalid_argument for an address that is not http or https (or holds spaces or control
  /// characters), std::runtime_error when the opener cannot be started.
  void Open(std::string_view address);
  /// http:// or https:// (in any case) followed by a host, and only printable ASCII without spaces.
  static bool IsWebAddress(std::string_view address);

  void OnFrameBegin() override;

 private:
  void Collect(bool report);
  std::vector<int> running_;
};

}  // namespace engine
