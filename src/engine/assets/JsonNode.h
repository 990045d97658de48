// Reading an asset's JSON with the position of every value kept, so that each fault becomes an AssetError that
// names the file, the key ("parts[3].size") and the reason. Internal to the asset loaders: the JSON library
// stays behind this folder, so only .cpp files here include this header.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Rotation.h"

namespace engine::assets {

class JsonNode {
 public:
  JsonNode(const nlohmann::json& value, std::shared_ptr<const std::string> file, std::string key);

  const std::string& File() const { return *file_; }
  const std::string& Key() const { return key_; }
  /// Throws AssetError for this value.
  [[noreturn]] void Fail(const std::string& reason) const;

  bool IsObject() const { return value_.is_object(); }
  bool IsArray() const { return value_.is_array(); }
  bool IsString() const { return value_.is_string(); }
  bool IsNumber() const { return value_.is_number(); }
  bool IsBool() const { return value_.is_boolean(); }

  // --- members of an object ---
  bool Has(std::string_view name) const;
  /// A member that must be there.
  JsonNode operator[](std::string_view name) const;
  std::optional<JsonNode> Find(std::string_view name) const;
  /// Fails on any member not in `allowed`: a misspelt key must not pass silently.
  void AllowOnly(std::initializer_list<std::string_view> allowed) const;
  /// Each member of an object, in document order.
  void ForEachMember(const std::function<void(const std::string& name, const JsonNode& value)>& visit) const;

  // --- elements of an array ---
  size_t Size() const;
  JsonNode At(size_t index) const;

  // --- values ---
  float Float() const;
  /// A number within [min, max].
  float FloatIn(float min, float max) const;
  int Int() const;
  bool Bool() const;
  std::string String() const;
  Vec2 Vector2() const;
  Vec3 Vector3() const;
  /// Either [x, y, z] or one number for all three.
  Vec3 Vector3OrScalar() const;

  // --- optional members with a fallback ---
  float Float(std::string_view name, float fallback) const;
  float FloatIn(std::string_view name, float min, float max, float fallback) const;
  int Int(std::string_view name, int fallback) const;
  int IntIn(std::string_view name, int min, int max, int fallback) const;
  bool Bool(std::string_view name, bool fallback) const;
  std::string String(std::string_view name, const std::string& fallback) const;
  Vec3 Vector3(std::string_view name, Vec3 fallback) const;

 private:
  const nlohmann::json& value_;
  std::shared_ptr<const std::string> file_;
  std::string key_;
};

/// A parsed JSON file; its root node stays valid while the document lives.
class JsonDocument {
 public:
  /// Throws AssetError when the file is missing or is not valid JSON.
  static JsonDocument Read(const std::filesystem::path& path);
  JsonNode Root() const { return JsonNode(*json_, file_, ""); }
  const std::string& File() const { return *file_; }

 private:
  std::shared_ptr<nlohmann::json> json_;
  std::shared_ptr<const std::string> file_;
};

}  // namespace engine::assets
