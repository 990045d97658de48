/*
 * Gives each test its own engine runtime, data folder and log capture. Exceptions the engine
 * catches are only recorded while frames run; TearDown turns the unexpected ones, and expectations
 * never met, into test failures.
 */
#include "support/EngineTest.h"

#include <random>

#include "engine/scene/Calendar.h"
#include "engine/system/DataFolder.h"

namespace borl::test {

TempDir::TempDir() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = base / ("borl-test-" + std::to_string(rd()));
    // False means the name is already taken, so another number is drawn; other errors throw.
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("could not make a temporary folder");
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void EngineTest::SetUp() {
  TempDir dir;  // reserve a unique name, then keep the folder for the test's life
  // `dir` deletes its own folder when SetUp returns; this suffixed sibling stays until TearDown.
  dataDir_ = dir.path().string() + "-data";
  std::filesystem::create_directories(dataDir_);
  sink_ = engine::log::AddSink([this](engine::LogLevel, std::string_view line) { logLines_.emplace_back(line); });
  runtime_ = std::make_unique<engine::Runtime>();
  runtime_->Service<engine::DataFolder>().Open(dataDir_);
  runtime_->onCaught = [this](const std::string& where, const std::string& what) {
    for (auto& e : expectedCaught_) {
      // One expectation absorbs one exception: the same text caught twice needs two ExpectCaught
      // calls.
      if (!e.seen && what.find(e.fragment) != std::string::npos) {
        e.seen = true;
        return;
      }
    }
    unexpected_.push_back(where + ": " + what);
  };
}

void EngineTest::TearDown() {
  // The runtime goes first, while the sink and the lists its hook writes to still exist.
  runtime_.reset();
  engine::Calendar::UseSystem();  // a test that drove the calendar leaves it to the system for the next
  engine::log::RemoveSink(sink_);
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
  for (auto& u : unexpected_) ADD_FAILURE() << "the engine caught an unexpected exception: " << u;
  for (auto& e : expectedCaught_) {
    if (!e.seen) ADD_FAILURE() << "expected a caught exception containing: " << e.fragment;
  }
}

void EngineTest::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) runtime_->Frame(dt);
}

void EngineTest::Advance(float seconds, float dt) {
  // The small allowance keeps rounding in the summed clock from costing an extra frame, such as a
  // 61st for one second at 1/60.
  double end = runtime_->unscaledNow() + seconds - 1e-6;
  while (runtime_->unscaledNow() < end) runtime_->Frame(dt);
}

bool EngineTest::Logged(const std::string& fragment) const {
  for (auto& line : logLines_) {
    if (line.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace borl::test
