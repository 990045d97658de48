// One direction's dispatch table: a received packet id to the handler that reads and applies that packet.
//
// The host's table hands each handler the sender's slot id and the packet; the client's table only the packet.
// Entries are added as the handlers are written, so an id without an entry is one that this peer does not
// handle: its frame is dropped with a logged line. A frame too short for the fields its handler reads is dropped
// the same way, and the next frame is handled normally. Any other failure is a fault of the handler and is left
// to the engine's safety net.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <unordered_map>

#include "engine/system/Log.h"
#include "net/protocol/Packet.h"

namespace borl {

template <class... Context>
class PacketHandlerTable {
 public:
  using Handler = std::function<void(Context..., Packet&)>;

  PacketHandlerTable() = default;
  PacketHandlerTable(std::initializer_list<std::pair<const int32_t, Handler>> entries) : handlers_(entries) {}

  /// Adds or replaces the handler of `id`.
  void Add(int32_t id, Handler handler) { handlers_[id] = std::move(handler); }
  bool Contains(int32_t id) const { return handlers_.count(id) != 0; }
  size_t Size() const { return handlers_.size(); }

  /// Runs the handler of `id` on `packet`, whose read position stands at the first field. Returns false when
  /// the frame was dropped: no handler, or fields missing.
  bool Dispatch(int32_t id, Context... context, Packet& packet) const {
    auto found = handlers_.find(id);
    if (found == handlers_.end()) {
      engine::log::Error("No handler for packet {}; frame dropped", id);
      return false;
    }
    // Copied first: a handler may rebuild the table it was found in.
    Handler handler = found->second;
    try {
      handler(context..., packet);
      return true;
    } catch (const PacketReadError& e) {
      engine::log::Error("Packet {} dropped: {}", id, e.what());
    } catch (const std::out_of_range& e) {
      engine::log::Error("Packet {} dropped: {}", id, e.what());
    }
    return false;
  }

 private:
  std::unordered_map<int32_t, Handler> handlers_;
};

}  // namespace borl
