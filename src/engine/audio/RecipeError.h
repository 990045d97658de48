// The error of a bad sound or music recipe: the file, the key inside it ("voices[2].filter.cutoff") and the
// reason. Loading stops at the first one, so a broken recipe never plays half made.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

class RecipeError : public std::runtime_error {
 public:
  /// `key` is empty when the whole file is at fault.
  RecipeError(std::string file, std::string key, std::string reason);

  const std::string& File() const { return file_; }
  const std::string& Key() const { return key_; }
  const std::string& Reason() const { return reason_; }

 private:
  std::string file_;
  std::string key_;
  std::string reason_;
};

}  // namespace engine
