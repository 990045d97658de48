// The push bus: what the gate server pushes reaches its subscribers here. The receive path hands every decoded
// message to Send, which finds the key spelt as the message's class and calls that key's subscribers with a
// pointer to the message; the heartbeat raises NetDisconnect on it with no argument.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include <google/protobuf/message.h>

#include "core/singletons/TypeName.h"
#include "online/bus/EventBus.h"
#include "online/bus/ListenerType.h"

namespace borl {

class MsgListener : public EventBus<ListenerType> {
 public:
  using EventBus::Send;

  /// Routes a pushed message by its class name: protocol messages by their message type's name, anything
  /// else by its C++ class, without namespaces either way.
  template <class M>
  static void Send(const M& message) {
    Send(ClassNameOf(message), BusArg(&message));
  }
  /// Routes `message` under the key spelt `className` (namespaces are dropped first); logs every name but the
  /// heartbeat's, and does nothing more for a name that is no key.
  static void Send(std::string_view className, const BusArg& message);

  /// "pkg.G2C_Test" and "borl::G2C_Test" give "G2C_Test".
  static std::string_view WithoutNamespace(std::string_view className);

 private:
  template <class M>
  static std::string ClassNameOf(const M& message) {
    if constexpr (requires { message.GetTypeName(); }) {
      return std::string(message.GetTypeName());
    } else {
      return UnqualifiedTypeName(typeid(M));
    }
  }
};

/// The pushed message that a push-bus subscriber received, as an M; nullptr when `arg` holds anything else.
/// The receive path passes a message as a pointer to its own type or to the protocol's message base.
template <class M>
const M* PushedMessage(const BusArg& arg) {
  if (const auto* typed = std::any_cast<const M*>(&arg)) return *typed;
  if constexpr (std::is_base_of_v<google::protobuf::Message, M>) {
    if (const auto* base = std::any_cast<const google::protobuf::Message*>(&arg)) return dynamic_cast<const M*>(*base);
  }
  return nullptr;
}

}  // namespace borl
