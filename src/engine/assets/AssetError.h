// The one error of a bad asset: which file, which key inside it, and why. Loading stops at the first one, so a
// broken model, clip or table never half-loads into the game.
#pragma once

#include <stdexcept>
#include <string>

namespace engine::assets {

class AssetError : public std::runtime_error {
 public:
  /// `key` is a path into the document, such as "parts[3].size"; empty when the whole file is at fault.
  AssetError(std::string file, std::string key, std::string reason);

  const std::string& File() const { return file_; }
  const std::string& Key() const { return key_; }
  const std::string& Reason() const { return reason_; }

 private:
  std::string file_;
  std::string key_;
  std::string reason_;
};

}  // namespace engine::assets
