#include "online/bus/MsgListener.h"

#include "engine/system/Log.h"

namespace borl {
namespace {

// Sent every few seconds; logging it would bury everything else.
constexpr std::string_view kHeartBeat = "R2C_HeartBeat";
// Every in-match packet rides in one of these, hundreds a second: they are logged only when debugging.
constexpr std::string_view kRelay = "C2C_Actor_Brocast";

}  // namespace

std::string_view MsgListener::WithoutNamespace(std::string_view className) {
  size_t cut = className.find_last_of(".:");
  return cut == std::string_view::npos ? className : className.substr(cut + 1);
}

void MsgListener::Send(std::string_view className, const BusArg& message) {
  std::string_view name = WithoutNamespace(className);
  if (name == kRelay) {
    engine::log::Debug("{}", name);
  } else if (name != kHeartBeat) {
    engine::log::Info("{}", name);
  }
  if (auto key = engine::EnumFromName<ListenerType>(name)) SendMessage(*key, message);
}

}  // namespace borl
