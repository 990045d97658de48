// The harness: a real engine without a window on a virtual clock, a temporary data folder (open as the
// runtime's DataFolder), captured log lines, and failure on any exception that the engine caught and the test did not
// expect.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Runtime.h"
#include "engine/system/Log.h"

namespace borl::test {

class EngineTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override;
  void TearDown() override;

  engine::Runtime& runtime() { return *runtime_; }
  /// Runs `frames` frames of `dt` seconds each on the virtual clock.
  void Step(int frames = 1, float dt = kFrame);
  /// Runs frames until `seconds` of unscaled time have passed.
  void Advance(float seconds, float dt = kFrame);

  /// The test expects a caught exception whose text contains `fragment`; it fails if none came.
  void ExpectCaught(std::string fragment) { expectedCaught_.push_back({std::move(fragment), false}); }
  const std::vector<std::string>& LogLines() const { return logLines_; }
  bool Logged(const std::string& fragment) const;
  const std::filesystem::path& DataDir() const { return dataDir_; }

 private:
  struct Expected {
    std::string fragment;
    bool seen;
  };
  std::unique_ptr<engine::Runtime> runtime_;
  std::filesystem::path dataDir_;
  std::vector<std::string> logLines_;
  std::vector<std::string> unexpected_;
  std::vector<Expected> expectedCaught_;
  int sink_ = 0;
};

/// A fresh temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace borl::test
