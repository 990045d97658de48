#include "engine/system/DeviceIdentifier.h"

#include <fmt/format.h>
#include <sys/random.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/scene/Runtime.h"
#include "engine/system/DataFolder.h"
#include "engine/system/Log.h"

namespace engine {
namespace {

bool IsIdentifier(const std::string& text) {
  return text.size() == DeviceIdentifier::kLength &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string MakeIdentifier() {
  std::array<unsigned char, DeviceIdentifier::kLength / 2> bytes{};
  size_t filled = 0;
  while (filled < bytes.size()) {
    ssize_t got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0)
      throw std::runtime_error(fmt::format("no random bytes for a device identifier: {}", std::strerror(errno)));
    filled += static_cast<size_t>(got);
  }
  std::string text;
  for (unsigned char b : bytes) text += fmt::format("{:02x}", b);
  return text;
}

}  // namespace

DeviceIdentifier::DeviceIdentifier(Runtime& runtime) : DeviceIdentifier(runtime.Service<DataFolder>().Path()) {}

DeviceIdentifier::DeviceIdentifier(const std::filesystem::path& folder) {
  auto file = folder / kFileName;
  {
    std::ifstream in(file);
    std::string text(std::istreambuf_iterator<char>(in), {});
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    if (IsIdentifier(text)) {
      value_ = text;
      return;
    }
    if (in.is_open()) log::Warn("the device identifier in {} is damaged; a new one is made", file.string());
  }
  value_ = MakeIdentifier();
  // Written beside and then moved into place, so a crash never leaves half an identifier.
  auto partial = file;
  partial += ".new";
  {
    std::ofstream out(partial, std::ios::trunc);
    out << value_ << '\n';
    out.close();
    if (!out) throw std::runtime_error(fmt::format("the device identifier cannot be written to {}", partial.string()));
  }
  std::error_code ec;
  std::filesystem::rename(partial, file, ec);
  if (ec)
    throw std::runtime_error(
        fmt::format("the device identifier cannot be kept in {}: {}", file.string(), ec.message()));
}

}  // namespace engine
