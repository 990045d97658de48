/*
 * Builds a short description of the machine from sysconf, uname and the distribution's release
 * file. Each source may fail without an exception: memory becomes 0, the processor count 1, and a
 * missing name is left out of the text. Nothing is cached, so each call asks the system again.
 */
#include "engine/system/SystemInfo.h"

#include <fmt/format.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <string_view>
#include <thread>

namespace engine {
namespace {

constexpr std::uint64_t kBytesPerMegabyte = 1024 * 1024;
constexpr const char* kReleaseFile = "/etc/os-release";
constexpr std::string_view kPrettyName = "PRETTY_NAME=";

// The distribution's own name for itself; empty when it gives none.
std::string DistributionName() {
  std::ifstream in(kReleaseFile);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(kPrettyName, 0) != 0) continue;
    std::string name = line.substr(kPrettyName.size());
    // Quotes go only as a matching pair. The size check keeps a lone quote from counting as both
    // ends.
    if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'') && name.back() == name.front()) {
      name = name.substr(1, name.size() - 2);
    }
    return name;
  }
  return {};
}

}  // namespace

std::uint64_t SystemInfo::MemoryMegabytes() {
  long pages = ::sysconf(_SC_PHYS_PAGES);
  long pageSize = ::sysconf(_SC_PAGESIZE);
  // sysconf answers -1 when it cannot tell, which would become a huge number once cast to
  // unsigned.
  if (pages <= 0 || pageSize <= 0) return 0;
  // Widened before multiplying, since the byte count can exceed a 32-bit long: 4,194,304 pages of
  // 4,096 bytes give 16,384.
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize) / kBytesPerMegabyte;
}

unsigned SystemInfo::ProcessorCount() {
  // The standard library returns 0 when the count is unknown.
  unsigned count = std::thread::hardware_concurrency();
  return count > 0 ? count : 1;
}

std::string SystemInfo::OperatingSystem() {
  utsname name{};
  std::string kernel = ::uname(&name) == 0 ? fmt::format("{} {} {}", name.sysname, name.release, name.machine) : "";
  std::string distribution = DistributionName();
  if (distribution.empty()) return kernel.empty() ? "unknown system" : kernel;
  return kernel.empty() ? distribution : distribution + "; " + kernel;
}

std::string SystemInfo::Description() {
  return fmt::format("{}; {} processors", OperatingSystem(), ProcessorCount());
}

}  // namespace engine
