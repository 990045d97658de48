// The two bases of the island's settings assets. Each has an auto-update switch and one event raised when its
// values were edited, for a preview that regenerates the map; nothing in a running match raises either. The
// noise and terrain settings derive from UpdateableData, the texture layers and HeightMapSettings from
// UpdatableData.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace borl {

/// A list of callbacks without arguments, called in the order they subscribed.
class ValuesEvent {
 public:
  using Callback = std::function<void()>;
  /// Returns the number that Unsubscribe takes.
  int Subscribe(Callback callback) {
    callbacks_.emplace_back(++lastId_, std::move(callback));
    return lastId_;
  }
  void Unsubscribe(int id) {
    std::erase_if(callbacks_, [id](const auto& entry) { return entry.first == id; });
  }
  void Raise() const {
    auto copy = callbacks_;  // a callback may unsubscribe
    for (const auto& [id, callback] : copy) callback();
  }
  size_t Count() const { return callbacks_.size(); }

 private:
  std::vector<std::pair<int, Callback>> callbacks_;
  int lastId_ = 0;
};

class UpdatableData {
 public:
  virtual ~UpdatableData() = default;
  bool autoUpdate = false;
  ValuesEvent OnValuesUpdated;
};

class UpdateableData {
 public:
  virtual ~UpdateableData() = default;
  bool autoUpdate = false;
  ValuesEvent OnValuesUpdate;
};

/// Height-map settings that carry nothing of their own.
class HeightMapSettings : public UpdatableData {};

}  // namespace borl
