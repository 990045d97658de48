// Private to the navigation folder: the small pieces that every part of the mesh code shares when it talks to
// the path-finding library. Nothing outside engine/navigation includes this.
#pragma once

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourNode.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "engine/math/Rotation.h"
#include "engine/navigation/detail/DeltaRuns.h"

namespace engine::navdetail {

/// Every polygon of the mesh is ground; queries include exactly these.
inline constexpr unsigned short kWalkFlag = 1;

inline const float* Ptr(const Vec3& v) {
  return &v.x;
}
inline float* Ptr(Vec3& v) {
  return &v.x;
}
inline Vec3 ToVec(const float* p) {
  return Vec3(p[0], p[1], p[2]);
}

/// Packs the tile cache's layers as runs of differences.
struct TileCompressor final : dtTileCacheCompressor {
  int maxCompressedSize(const int bufferSize) override {
    return static_cast<int>(DeltaRunsBound(static_cast<size_t>(bufferSize)));
  }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override {
    auto size =
        PackDeltaRuns({buffer, static_cast<size_t>(bufferSize)}, {compressed, static_cast<size_t>(maxCompressedSize)});
    if (!size) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    *compressedSize = static_cast<int>(*size);
    return DT_SUCCESS;
  }
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override {
    auto size = UnpackDeltaRuns({compressed, static_cast<size_t>(compressedSize)},
                                {buffer, static_cast<size_t>(maxBufferSize)});
    if (!size) return DT_FAILURE | DT_INVALID_PARAM;
    *bufferSize = static_cast<int>(*size);
    return DT_SUCCESS;
  }
};

/// Marks the walkable polygons of each rebuilt tile so that queries find them.
struct WalkableFlags final : dtTileCacheMeshProcess {
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
    for (int i = 0; i < params->polyCount; ++i) {
      polyFlags[i] = polyAreas[i] == DT_TILECACHE_WALKABLE_AREA ? kWalkFlag : 0;
    }
  }
};

/// Scratch memory for building tile polygons. The library's region step keeps a fixed list of neighbours for
/// each region and does not stop at its end: a region that borders more than the list holds writes past it, into
/// the next regions and beyond the table, up to where a byte-sized index can reach. Every block handed out here
/// is zeroed and followed by a zeroed guard that covers that reach, so such a write lands in memory of its own
/// (it cannot damage the heap, and what is read back is the same in every run); one that reaches past the end of
/// its block is noticed when the block is freed. One object serves one thread.
class GuardedTileAlloc final : public dtTileCacheAlloc {
 public:
  void* alloc(const size_t size) override {
    void* block = dtAlloc(kHeader + size + kGuard, DT_ALLOC_TEMP);
    if (block == nullptr) return nullptr;
    std::memset(block, 0, kHeader + size + kGuard);
    std::memcpy(block, &size, sizeof size);
    return static_cast<unsigned char*>(block) + kHeader;
  }
  void free(void* ptr) override {
    if (ptr == nullptr) return;
    unsigned char* block = static_cast<unsigned char*>(ptr) - kHeader;
    size_t size = 0;
    std::memcpy(&size, block, sizeof size);
    const unsigned char* guard = block + kHeader + size;
    for (size_t i = 0; i < kGuard && !overran_; ++i) overran_ = guard[i] != 0;
    dtFree(block);
  }
  /// True once a block freed here had been written past its end.
  bool Overran() const { return overran_; }

 private:
  /// Region indexes and neighbour counts are bytes: 256 records of 24 bytes and a list of 256 stay within this.
  static constexpr size_t kGuard = 8192;
  /// Keeps the size in front of the block, and the block aligned as the library's own allocations are.
  static constexpr size_t kHeader = alignof(std::max_align_t);
  bool overran_ = false;
};

/// A tile whose layers or polygons could not be made: it is left out of the mesh.
struct TileBuildFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// A buffer from the library's allocator, freed with it unless handed over.
class DtBuffer {
 public:
  DtBuffer() = default;
  DtBuffer(unsigned char* data, int size) : data_(data), size_(size) {}
  DtBuffer(DtBuffer&& other) noexcept : data_(other.data_), size_(other.size_) { other.data_ = nullptr; }
  DtBuffer& operator=(DtBuffer&& other) noexcept {
    if (this != &other) {
      dtFree(data_);
      data_ = other.data_;
      size_ = other.size_;
      other.data_ = nullptr;
    }
    return *this;
  }
  DtBuffer(const DtBuffer&) = delete;
  DtBuffer& operator=(const DtBuffer&) = delete;
  ~DtBuffer() { dtFree(data_); }

  unsigned char* Data() const { return data_; }
  int Size() const { return size_; }
  bool Empty() const { return data_ == nullptr; }
  /// The caller now owns the data.
  unsigned char* Release() {
    unsigned char* data = data_;
    data_ = nullptr;
    return data;
  }

 private:
  unsigned char* data_ = nullptr;
  int size_ = 0;
};

struct NavMeshFree {
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct TileCacheFree {
  void operator()(dtTileCache* p) const { dtFreeTileCache(p); }
};
struct QueryFree {
  void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
struct CrowdFree {
  void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshFree>;
using TileCachePtr = std::unique_ptr<dtTileCache, TileCacheFree>;
using QueryPtr = std::unique_ptr<dtNavMeshQuery, QueryFree>;
using CrowdPtr = std::unique_ptr<dtCrowd, CrowdFree>;

}  // namespace engine::navdetail
