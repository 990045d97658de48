// Which message type each opcode stands for, and the little that the connection layer must know of a type
// beyond its fields: whether it carries a request id (field 90) and whether it is a response (an int32 `Error`
// at field 91 beside the request id). The table is built once, from the generated descriptors, on first use.
#pragma once

#include <any>
#include <cstdint>
#include <vector>

#include <google/protobuf/message.h>

namespace borl {

class OpcodeTable {
 public:
  struct Entry {
    uint16_t opcode = 0;
    const google::protobuf::Message* prototype = nullptr;
    const google::protobuf::FieldDescriptor* rpcId = nullptr;  // int32 field 90, or null
    const google::protobuf::FieldDescriptor* error = nullptr;  // int32 `Error` 91 beside RpcId, or null
    /// A `const T*` to `message`, typed as the message's own generated class, for receivers that cast.
    std::any (*typedPointer)(const google::protobuf::Message& message) = nullptr;

    bool IsResponse() const { return rpcId != nullptr && error != nullptr; }
  };

  /// Every message of the protocol, in opcode order.
  static const std::vector<Entry>& All();
  /// The entry of `opcode`, or nullptr when no message has it.
  static const Entry* Find(uint16_t opcode);
  /// The entry of the message's type; throws std::invalid_argument for a type outside the protocol.
  static const Entry& Of(const google::protobuf::Message& message);
  template <class T>
  static uint16_t OpcodeOf() {
    return Of(T::default_instance()).opcode;
  }

  /// The request id, 0 for a type without one.
  static int32_t RpcId(const google::protobuf::Message& message);
  /// Throws std::invalid_argument for a type without a request id.
  static void SetRpcId(google::protobuf::Message& message, int32_t rpcId);
  /// The error code of a response, 0 for any other type.
  static int32_t Error(const google::protobuf::Message& message);
  /// Throws std::invalid_argument for a type that is not a response.
  static void SetError(google::protobuf::Message& message, int32_t error);
};

}  // namespace borl
