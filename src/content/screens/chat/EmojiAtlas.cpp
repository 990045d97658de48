/*
 * Paints the emoji into one square RGBA atlas, from drawings described in JSON, and cuts sprites
 * out of it. Paint checks all drawings first and then, for each entry of the emoji table, has
 * PaintCell fill that entry's square with the layers of its picture. Reader, Filled and LayerShape
 * turn one JSON layer into a shape that can be sampled at a point. Texture runs this on first use
 * and keeps the result, and Picture only works out a rectangle in it. Input that fails a check
 * throws an AssetError naming the file and the place.
 */
#include "content/screens/chat/EmojiAtlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/screens/IconShapes.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/AssetPaths.h"
#include "engine/render/Texture.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Color.h"

namespace borl::content {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::ui::Color;
using json = nlohmann::json;
using namespace shapes;  // NOLINT(google-build-using-namespace): the drawings are written in shapes

constexpr const char* kPicturesName = "tables/emoji_pictures.json";
// Bounds the memory an atlas can take: 4096 x 4096 pixels of 4 bytes are 64 MiB. The error text in
// Paint spells the number out, so change both.
constexpr int kMaxSide = 4096;

/// Reads a drawing's values, failing with the file, the key and the reason.
class Reader {
 public:
  Reader(const std::string& file, std::string key) : file_(file), key_(std::move(key)) {}
  [[noreturn]] void Fail(const std::string& reason) const { throw engine::assets::AssetError(file_, key_, reason); }

  std::vector<float> Numbers(const json& value, size_t count) const {
    // The count must match exactly; a surplus number is refused as well, because it would point to
    // a mistaken shape.
    if (!value.is_array() || value.size() != count) Fail(std::to_string(count) + " numbers expected");
    std::vector<float> out;
    for (const json& n : value) {
      if (!n.is_number()) Fail("a number expected");
      out.push_back(n.get<float>());
    }
    return out;
  }
  // Only a missing key gives the fallback. A key that is there with a value of another type fails,
  // so a typing error does not pass for the default.
  float Number(const json& layer, const char* name, float fallback) const {
    if (!layer.contains(name)) return fallback;
    if (!layer[name].is_number()) Fail(std::string(name) + " is not a number");
    return layer[name].get<float>();
  }
  Color Colour(const json& layer) const {
    if (!layer.contains("color") || !layer["color"].is_string()) Fail("no colour");
    std::string hex = layer["color"].get<std::string>();
    // Checking length and digits first means the conversions below get nothing but hex digits and
    // cannot throw or stop half way.
    if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#' ||
        hex.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
      Fail("colour \"" + hex + "\" is not #RRGGBB or #RRGGBBAA");
    auto channel = [&](size_t at) { return static_cast<float>(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.0f; };
    // The hex is sRGB, like the interface's other colours.
    Color rgb = engine::ui::Rgb(static_cast<uint32_t>(std::stoul(hex.substr(1, 6), nullptr, 16)));
    // "#FF800080" gives the colour FF8000 with alpha 0x80, 128 / 255 or about 0.5; the short form
    // without the last pair is opaque.
    rgb.a = hex.size() == 9 ? channel(7) : 1.0f;
    return rgb;
  }

 private:
  // Held by reference, so the string must outlive the reader. Paint's `shownName` does, while the
  // key is made anew for each layer and is therefore owned.
  const std::string& file_;
  std::string key_;
};

Shape Filled(const Reader& read, const json& layer) {
  static const char* const kShapes[] = {"circle", "ring", "ellipse", "segment", "box", "polygon"};
  const char* kind = nullptr;
  // Goes through all the names instead of stopping at the first match, since that is how a layer
  // with two shapes is noticed.
  for (const char* name : kShapes) {
    if (!layer.contains(name)) continue;
    if (kind != nullptr) read.Fail("has two shapes");
    kind = name;
  }
  if (kind == nullptr) read.Fail("has no shape");
  const json& value = layer[kind];
  std::string k = kind;
  if (k == "circle") {
    auto v = read.Numbers(value, 3);
    return Circle({v[0], v[1]}, v[2]);
  }
  if (k == "ring") {
    auto v = read.Numbers(value, 4);
    return Ring({v[0], v[1]}, v[2], v[3]);
  }
  if (k == "ellipse") {
    auto v = read.Numbers(value, 4);
    Vec2 c(v[0], v[1]), r(v[2], v[3]);
    // Both radii are divisors in the distance below, so 0 must not get through.
    if (r.x <= 0 || r.y <= 0) read.Fail("an ellipse needs two radii above 0");
    // Zero on the outline, negative inside, but an exact distance only along the shorter axis.
    // With radii 0.4 and 0.2 a point 0.1 beyond the short end gives (1.5 - 1) * 0.2 = 0.1, while
    // one 0.2 beyond the long end also gives 0.1.
    return [c, r](Vec2 p) { return (glm::length((p - c) / r) - 1) * std::min(r.x, r.y); };
  }
  if (k == "segment") {
    auto v = read.Numbers(value, 5);
    return Segment({v[0], v[1]}, {v[2], v[3]}, v[4]);
  }
  if (k == "box") {
    auto v = read.Numbers(value, 4);
    // `round` and `turn` are optional and default to 0; `turn` is read for a box only, `round` for
    // a polygon too.
    return Box({v[0], v[1]}, {v[2], v[3]}, read.Number(layer, "round", 0), read.Number(layer, "turn", 0));
  }
  if (!value.is_array() || value.size() < 3) read.Fail("a polygon needs three points or more");
  std::vector<Vec2> points;
  for (const json& point : value) {
    auto v = read.Numbers(point, 2);
    points.emplace_back(v[0], v[1]);
  }
  return Polygon(std::move(points), read.Number(layer, "round", 0));
}

Shape LayerShape(const Reader& read, const json& layer) {
  // Unknown keys are refused before anything is read, as a misspelt optional key would otherwise
  // just leave its default in place.
  for (auto entry = layer.begin(); entry != layer.end(); ++entry) {
    const std::string& name = entry.key();
    static const char* const kKeys[] = {"circle", "ring", "ellipse", "segment", "box",  "polygon",
                                        "round",  "turn", "above",   "below",   "color"};
    if (std::none_of(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return name == k; }))
      read.Fail("unknown key \"" + name + "\"");
  }
  Shape shape = Filled(read, layer);
  // A layer may have both limits; the second is then applied to the result of the first. The
  // fallback of 0 is never taken here, because the key is known to exist.
  if (layer.contains("above")) shape = Both(shape, Above(read.Number(layer, "above", 0)));
  if (layer.contains("below")) shape = Both(shape, Below(read.Number(layer, "below", 0)));
  return shape;
}

// One shape in one colour. Order within a drawing counts: later layers are painted over earlier
// ones.
struct Layer {
  Shape shape;
  Color color;
};

/// Paints `layers` over the square of `cell` pixels whose bottom left pixel is `origin`.
void PaintCell(std::vector<uint8_t>& rgba, int side, Vec2 origin, float cell, const std::vector<Layer>& layers) {
  // Rounded outwards, so that pixels partly inside the square are painted too, then cut to the
  // atlas. A square of 32 from 10.5 covers pixels 10 to 42.
  int x0 = static_cast<int>(std::floor(origin.x)), y0 = static_cast<int>(std::floor(origin.y));
  int x1 = std::min(side, static_cast<int>(std::ceil(origin.x + cell)));
  int y1 = std::min(side, static_cast<int>(std::ceil(origin.y + cell)));
  for (int y = std::max(0, y0); y < y1; ++y) {
    for (int x = std::max(0, x0); x < x1; ++x) {
      // The pixel's centre in units of the square, 0 to 1 from its bottom left, so a drawing does
      // not depend on the size it is painted at. Pixel 31 of a 64-pixel square starting at 0 is
      // sampled at 31.5 / 64, about 0.49.
      Vec2 p((static_cast<float>(x) + 0.5f - origin.x) / cell, (static_cast<float>(y) + 0.5f - origin.y) / cell);
      Color out(0);
      for (const Layer& layer : layers) {
        float a = Coverage(layer.shape, p, cell) * layer.color.a;
        // Puts the layer over what is there, weighting each colour by its alpha. Half-transparent
        // over half-transparent gives alpha 0.5 + 0.5 * 0.5 = 0.75, and the division below turns
        // the sum back into a plain colour, two thirds new and one third old. Where alpha is 0
        // there is nothing to divide by, so the pixel stays clear.
        Vec3 rgb = Vec3(layer.color) * a + Vec3(out) * out.a * (1 - a);
        float alpha = a + out.a * (1 - a);
        out = alpha > 0 ? Color(rgb / alpha, alpha) : Color(0);
      }
      uint8_t* px = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(side) + static_cast<size_t>(x)) * 4];
      // Replaces the pixel instead of blending with it, so where two squares share an edge pixel
      // the one painted last keeps it.
      for (int c = 0; c < 4; ++c) px[c] = static_cast<uint8_t>(std::lround(std::clamp(out[c], 0.0f, 1.0f) * 255.0f));
    }
  }
}

// `shownName` is both the path under the asset root and the name shown in the error.
std::string ReadAsset(const char* shownName) {
  std::ifstream in(engine::assets::AssetPaths::Root() / shownName, std::ios::binary);
  if (!in) throw engine::assets::AssetError(shownName, "", "cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// Works only on its arguments and makes no texture. A drawing that no table entry uses is still
// checked, though never painted; a table entry without a drawing is an error.
EmojiAtlas::Pixels EmojiAtlas::Paint(std::string_view pictures, const std::string& shownName,
                                     const std::map<std::string, EmojiText::EmojiInfo>& table) {
  // Parsing without exceptions marks bad JSON as discarded, so it is reported as an AssetError
  // like the other faults.
  json doc = json::parse(pictures, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) throw engine::assets::AssetError(shownName, "", "is not a JSON object");
  if (!doc.contains("pixels") || !doc["pixels"].is_number_integer() || doc["pixels"].get<int>() <= 0 ||
      doc["pixels"].get<int>() > kMaxSide)
    throw engine::assets::AssetError(shownName, "pixels", "the atlas side must be 1 to 4096");
  if (!doc.contains("pictures") || !doc["pictures"].is_array())
    throw engine::assets::AssetError(shownName, "pictures", "a list of drawings expected");
  std::map<std::string, std::vector<Layer>> drawings;
  const json& list = doc["pictures"];
  for (size_t i = 0; i < list.size(); ++i) {
    std::string key = "pictures[" + std::to_string(i) + "]";
    const json& picture = list[i];
    if (!picture.is_object() || !picture.contains("name") || !picture["name"].is_string() ||
        !picture.contains("layers") || !picture["layers"].is_array())
      throw engine::assets::AssetError(shownName, key, "a drawing needs a name and layers");
    std::vector<Layer> layers;
    const json& parts = picture["layers"];
    for (size_t j = 0; j < parts.size(); ++j) {
      Reader read(shownName, key + ".layers[" + std::to_string(j) + "]");
      if (!parts[j].is_object()) read.Fail("a layer is an object");
      // Members in braces are evaluated from left to right, so a layer wrong in both shape and
      // colour is reported for its shape.
      layers.push_back({LayerShape(read, parts[j]), read.Colour(parts[j])});
    }
    // emplace leaves an existing entry alone and returns false, which is how a repeated name shows
    // up.
    if (!drawings.emplace(picture["name"].get<std::string>(), std::move(layers)).second)
      throw engine::assets::AssetError(shownName, key, "repeats a name");
  }
  Pixels out;
  out.side = doc["pixels"].get<int>();
  // Zeros everywhere, so whatever no square covers stays transparent.
  out.rgba.assign(static_cast<size_t>(out.side) * static_cast<size_t>(out.side) * 4, 0);
  const float side = static_cast<float>(out.side);
  for (const auto& [code, info] : table) {
    auto drawing = drawings.find(info.picture);
    if (drawing == drawings.end())
      throw engine::assets::AssetError("tables/emoji.txt", code, "no drawing \"" + info.picture + "\" in " + shownName);
    // Table positions and sizes are fractions of the atlas side: on a 1024-pixel atlas x = 0.25
    // and size = 0.125 mean 128 pixels starting at 256. Picture scales them the same way and must
    // go on doing so.
    PaintCell(out.rgba, out.side, Vec2(info.x, info.y) * side, info.size * side, drawing->second);
  }
  return out;
}

EmojiAtlas& EmojiAtlas::Get() {
  return engine::Runtime::Current().Service<EmojiAtlas>();
}

const std::shared_ptr<engine::render::Texture>& EmojiAtlas::Texture() {
  if (texture_) return texture_;
  // The table must be loaded before Paint goes through it, as the squares to fill come from there
  // alone.
  EmojiText::LoadTable();
  // `texture_` is set only once painting has succeeded, so after an exception the next call starts
  // over.
  Pixels pixels = Paint(ReadAsset(kPicturesName), kPicturesName, EmojiText::m_EmojiIndexDict);
  texture_ = engine::render::Texture::FromPixels(pixels.side, pixels.side, pixels.rgba.data());
  texture_->filter = engine::render::TextureFilter::Mipmapped;
  return texture_;
}

// The first call may paint the whole atlas. The atlas is square, so its width scales both axes.
engine::ui::Sprite EmojiAtlas::Picture(const EmojiText::EmojiInfo& info) {
  const auto& atlas = Texture();
  float side = static_cast<float>(atlas->Width());
  engine::ui::Sprite sprite;
  sprite.texture = atlas;
  sprite.rect = engine::Vec4(info.x * side, info.y * side, info.size * side, info.size * side);
  return sprite;
}

}  // namespace borl::content
