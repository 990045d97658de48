// A random identifier of this installation, made once for each data folder and kept in a file there: the
// online login uses it as the account. It is no hardware serial and says nothing about the machine.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class Runtime;

class DeviceIdentifier {
 public:
  static constexpr const char* kFileName = "device-id";
  /// 128 random bits as 32 lower-case hexadecimal digits.
  static constexpr size_t kLength = 32;

  /// The identifier of the runtime's data folder.
  explicit DeviceIdentifier(Runtime& runtime);
  /// The identifier kept in `folder`, made and written there when it has none (or a damaged one). Throws
  /// std::runtime_error when a new identifier cannot be written.
  explicit DeviceIdentifier(const std::filesystem::path& folder);

  const std::string& Value() const { return value_; }

 private:
  std::string value_;
};

}  // namespace engine
