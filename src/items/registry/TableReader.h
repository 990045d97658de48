// Reading one value of a content table (items, recipes, powerups) with its place in the file, so that every
// fault of an entry stops the load as an AssetError naming the file, the key ("items[12].bow.nArrows") and the
// reason. Unknown keys are faults too, so a misspelt one never passes silently.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Rotation.h"
#include "engine/system/JsonDocument.h"

namespace borl {

class TableReader {
 public:
  /// Reads and parses `file`; `shownName` is how errors name it (such as "assets/tables/items.json").
  static std::pair<std::shared_ptr<engine::JsonDocument>, TableReader> Open(const std::filesystem::path& file,
                                                                            std::string shownName);

  TableReader(engine::JsonValue value, std::shared_ptr<const std::string> file, std::string key);

  const std::string& File() const { return *file_; }
  const std::string& Key() const { return key_; }
  [[noreturn]] void Fail(const std::string& reason) const;

  bool IsArray() const { return value_.IsArray(); }
  bool IsObject() const { return value_.IsObject(); }

  /// A member that must be there; fails when this is no object or lacks it.
  TableReader operator[](std::string_view name) const;
  std::optional<TableReader> Find(std::string_view name) const;
  void AllowOnly(std::initializer_list<std::string_view> allowed) const;

  /// The entries of an array; fails when this is no array.
  std::vector<TableReader> Entries() const;

  std::string String() const;
  /// A string that is not empty.
  std::string Text() const;
  int32_t Int() const;
  int32_t IntIn(int32_t min, int32_t max) const;
  float Float() const;
  float FloatIn(float min, float max) const;
  bool Bool() const;
  engine::Vec3 Vector3() const;
  /// One of `names`; the index of the one it is.
  size_t OneOf(const std::vector<std::string_view>& names) const;

  // Optional members with a fallback.
  std::string String(std::string_view name, const std::string& fallback) const;
  int32_t IntIn(std::string_view name, int32_t min, int32_t max, int32_t fallback) const;
  float FloatIn(std::string_view name, float min, float max, float fallback) const;
  bool Bool(std::string_view name, bool fallback) const;
  engine::Vec3 Vector3(std::string_view name, engine::Vec3 fallback) const;

 private:
  TableReader Child(std::string key, engine::JsonValue value) const;

  engine::JsonValue value_;
  std::shared_ptr<const std::string> file_;
  std::string key_;
};

}  // namespace borl
