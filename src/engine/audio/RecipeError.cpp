/*
 * Builds the what() text from a recipe's file, key and reason, and keeps the parts.
 */
#include "engine/audio/RecipeError.h"

namespace engine {

namespace {
std::string Describe(const std::string& file, const std::string& key, const std::string& reason) {
  return file + ": " + (key.empty() ? std::string("(document)") : key) + ": " + reason;
}
}  // namespace

// The base initialises first, so Describe sees the strings unmoved.
RecipeError::RecipeError(std::string file, std::string key, std::string reason)
    : std::runtime_error(Describe(file, key, reason)),
      file_(std::move(file)),
      key_(std::move(key)),
      reason_(std::move(reason)) {}

}  // namespace engine
