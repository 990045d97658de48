/*
 * Packs the terrain layers into parallel arrays for the material, where index i in each array and
 * slice i of the texture array describe the same layer. ApplyToMaterial gathers the arrays and has
 * GenerateTextureArray build the slices, passing each pixel through Quantise. UpdateMeshHeights
 * works apart from them and touches just the height range.
 */
#include "world/terrain/TextureData.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace borl {
namespace {

// An 8-bit channel as the 5 or 6 bits the array keeps, widened back to 8.
uint8_t Quantise(uint8_t value, int bits) {
  // Both divisions round to nearest by adding about half the divisor first. With 5 bits, 200
  // becomes (6200 + 127) / 255 = 24 of 31, which widens to (6120 + 15) / 31 = 197; 0 and 255 come
  // back unchanged.
  int levels = (1 << bits) - 1;
  int kept = (value * levels + 127) / 255;
  return static_cast<uint8_t>((kept * 255 + levels / 2) / levels);
}

// A layer at least this much tint shows no picture (the terrain shader's own threshold).
constexpr float kPureTint = 0.999f;

}  // namespace

void TextureData::ApplyToMaterial(engine::Material& material) {
  std::vector<glm::vec4> colours;
  std::vector<float> starts, blends, strengths, scales;
  std::vector<std::shared_ptr<engine::render::Texture>> pictures;
  for (const Layer& layer : layers) {
    colours.push_back(layer.tint);
    starts.push_back(layer.startHeight);
    blends.push_back(layer.blendStrength);
    strengths.push_back(layer.tintStrength);
    scales.push_back(layer.textureScale);
    // Pushed even when null, since leaving it out would shift later pictures onto the wrong
    // layers.
    pictures.push_back(layer.texture);
  }
  material.SetInt("layerCount", static_cast<int>(layers.size()));
  material.SetColorArray("baseColours", colours);
  material.SetFloatArray("baseStartHeights", starts);
  material.SetFloatArray("baseBlends", blends);
  material.SetFloatArray("baseColourStrength", strengths);
  material.SetFloatArray("baseTextureScales", scales);
  material.SetTexture("baseTextures", GenerateTextureArray(pictures));
  // Layers of pure tint need no picture: their terrain is drawn without sampling the array at all.
  bool pictured = std::any_of(strengths.begin(), strengths.end(), [](float s) { return s < kPureTint; });
  material.SetFloat("_LayerTextures", pictured ? 1.0f : 0.0f);
}

void TextureData::UpdateMeshHeights(engine::Material& material, float minHeight, float maxHeight) {
  savedMinHeight = minHeight;
  savedMaxHeight = maxHeight;
  material.SetFloat("minHeight", minHeight);
  material.SetFloat("maxHeight", maxHeight);
}

std::shared_ptr<engine::render::Texture> TextureData::GenerateTextureArray(
    const std::vector<std::shared_ptr<engine::render::Texture>>& pictures) {
  // An empty list still gets one slice, so the array never has zero depth.
  int slices = std::max<int>(1, static_cast<int>(pictures.size()));
  auto array = std::make_shared<engine::render::Texture>(textureSize, textureSize, slices);
  array->array = true;
  array->repeat = true;
  array->filter = engine::render::TextureFilter::Mipmapped;
  // One buffer serves all slices; each picture overwrites it completely before it is written out.
  std::vector<uint8_t> slice(static_cast<size_t>(textureSize) * textureSize * 4);
  for (size_t i = 0; i < pictures.size(); ++i) {
    const auto& picture = pictures[i];
    if (!picture || picture->Width() <= 0 || picture->Height() <= 0) continue;
    // A picture of another size is sampled to the slice's, nearest pixel.
    const auto& source = picture->Pixels();
    for (int y = 0; y < textureSize; ++y) {
      // For a picture 256 pixels high, row 300 reads row 300 * 256 / 512 = 150. As y stays below
      // textureSize, the result stays below the picture's height.
      int sy = y * picture->Height() / textureSize;
      for (int x = 0; x < textureSize; ++x) {
        int sx = x * picture->Width() / textureSize;
        const uint8_t* from = &source[(static_cast<size_t>(sy) * picture->Width() + sx) * 4];
        uint8_t* to = &slice[(static_cast<size_t>(y) * textureSize + x) * 4];
        to[0] = Quantise(from[0], 5);
        to[1] = Quantise(from[1], 6);
        to[2] = Quantise(from[2], 5);
        to[3] = 255;
      }
    }
    array->Write(0, 0, textureSize, textureSize, slice.data(), static_cast<int>(i));
  }
  return array;
}

}  // namespace borl
