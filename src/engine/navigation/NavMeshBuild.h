// A navigation mesh being built beside the frames, for a loading screen that keeps moving. The work runs on
// other threads; the mesh takes the place of the old one at the start of the first frame after it is done.
#pragma once

#include <algorithm>
#include <atomic>
#include <string>

namespace engine {

class NavMeshBuild {
 public:
  /// From 0 to 1; 1 once the mesh is in place.
  float Progress() const { return done_ ? 1.0f : std::min(progress_.load(), kMostBeforeDone); }
  /// In place, failed or cancelled.
  bool IsDone() const { return done_ || failed_; }
  bool Failed() const { return failed_; }
  const std::string& Error() const { return error_; }

 private:
  friend class NavMesh;
  static constexpr float kMostBeforeDone = 0.99f;

  std::atomic<float> progress_{0.0f};
  bool done_ = false;
  bool failed_ = false;
  std::string error_;
};

}  // namespace engine
