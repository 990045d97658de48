// A rectangular map of single-precision values indexed [x, y]: x along the width (world +x), y along the height
// (the terrain puts y = 0 at its north edge). The island's height map, its falloff mask and the scatter's
// density noise are all of this kind, with values in 0..1.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

namespace borl {

class HeightMap {
 public:
  HeightMap() = default;
  /// A map of zeros; throws std::invalid_argument on a negative size.
  HeightMap(int width, int height) : width_(width), height_(height) {
    if (width < 0 || height < 0) throw std::invalid_argument("a height map cannot have a negative size");
    values_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0.0f);
  }

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return values_.empty(); }

  float& operator()(int x, int y) { return values_[Index(x, y)]; }
  float operator()(int x, int y) const { return values_[Index(x, y)]; }
  /// Checked access; throws std::out_of_range outside the map.
  float At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("outside the height map");
    return values_[Index(x, y)];
  }
  /// Row by row: [x, y] is entry y * width + x.
  const std::vector<float>& Values() const { return values_; }
  std::vector<float>& Values() { return values_; }

  bool operator==(const HeightMap&) const = default;

 private:
  size_t Index(int x, int y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  }
  int width_ = 0;
  int height_ = 0;
  std::vector<float> values_;
};

}  // namespace borl
