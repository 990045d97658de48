// What the game reports about the machine it runs on, for feedback messages: memory and the operating system.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class SystemInfo {
 public:
  /// Physical memory in megabytes (1,048,576 bytes).
  static std::uint64_t MemoryMegabytes();
  static unsigned ProcessorCount();
  /// The system's name and version and the kernel, such as "Debian GNU/Linux 12 (bookworm); Linux 6.1.0 x86_64".
  static std::string OperatingSystem();
  /// The operating system and the processor count in one line.
  static std::string Description();
};

}  // namespace engine
