// The game's one table of named colours (assets/palette.json). Models name their colours from it, so the whole
// island shares one look and a colour is retuned in one place.
//
// The file writes colours as sRGB hex ("#rrggbb" or "#rrggbbaa"); lookups return linear RGBA, the space vertex
// colours are in.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine::assets {

class Palette {
 public:
  /// Reads the table; throws AssetError naming the file, the colour's key and the fault.
  static Palette Load(const std::filesystem::path& path);

  /// Linear RGBA of a named colour, or nothing when the palette has no such name.
  std::optional<glm::vec4> Find(std::string_view name) const;
  /// Linear RGBA of a named colour; throws std::out_of_range naming it when there is none.
  glm::vec4 Color(std::string_view name) const;
  bool Has(std::string_view name) const { return Find(name).has_value(); }
  size_t Size() const { return colors_.size(); }
  const std::string& File() const { return file_; }

  /// "#rrggbb" or "#rrggbbaa" in sRGB to linear RGBA; nothing when the text is not such a colour.
  static std::optional<glm::vec4> ParseHex(std::string_view text);

 private:
  std::string file_;
  std::map<std::string, glm::vec4, std::less<>> colors_;
};

}  // namespace engine::assets
