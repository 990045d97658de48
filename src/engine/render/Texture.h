// A picture in memory that the renderer uploads when it needs it. Pixels stay readable on the CPU side, so
// textures can be made, filled and tested without a graphics device.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::render {

enum class TextureFilter { Nearest, Linear, Mipmapped };

class Texture {
 public:
  Texture(int width, int height, int layers = 1);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  static std::shared_ptr<Texture> FromPixels(int width, int height, const uint8_t* rgba);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Layers() const { return layers_; }
  /// RGBA, row 0 at the bottom (the way the renderer samples it), layer after layer.
  std::vector<uint8_t>& Pixels() { return pixels_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  /// Copies a block of RGBA rows (bottom row first) into layer `layer` and marks the texture for upload.
  void Write(int x, int y, int width, int height, const uint8_t* rgba, int layer = 0);
  void MarkDirty() { dirty_ = true; }

  TextureFilter filter = TextureFilter::Linear;
  bool repeat = false;
  /// Sampled as a texture array even with a single layer (shaders declare sampler2DArray).
  bool array = false;
  bool IsArray() const { return array || layers_ > 1; }

  // For the renderer: the device's name for the texture, and whether the pixels changed since the upload.
  uint32_t deviceName = 0;
  bool Dirty() const { return dirty_; }
  void ClearDirty() { dirty_ = false; }

 private:
  int width_;
  int height_;
  int layers_;
  std::vector<uint8_t> pixels_;
  bool dirty_ = true;
};

}  // namespace engine::render
