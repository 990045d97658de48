/*
 * Routes events by their shape: a bare name goes through SDK::CallAndroid, while a label or
 * attributes need a running UmengSDKHost. The attribute map is shared static state that sending
 * does not empty.
 */
#include "platform/analytics/Reporter.h"

#include <stdexcept>

#include "platform/analytics/UmengSDKHost.h"
#include "platform/sdk/SDK.h"

namespace borl {

void Reporter::Event(const std::string& ev) {
  SDK::CallAndroid(*engine::EnumName(ADType::AD_ReportEvent), {ev});
}

void Reporter::Event(const std::string& ev, const std::string& label) {
  if (UmengSDKHost::Running()) UmengSDKHost::Event(ev, label);
}

void Reporter::Event(const std::string& ev, const std::string& Key, const std::string& Value) {
  // Runs even when the host is down, so attributes gathered earlier through addAttributes are lost
  // either way.
  setAttributes(Key, Value);
  if (UmengSDKHost::Running()) UmengSDKHost::Event(ev, attributes);
}

void Reporter::setAttributes(const std::string& Key, const std::string& Value) {
  attributes.clear();
  attributes.emplace(Key, Value);
}

void Reporter::addAttributes(const std::string& Key, const std::string& Value) {
  // emplace does not overwrite: with "level" already "1", adding "level" as "2" throws and "1"
  // stays.
  if (!attributes.emplace(Key, Value).second) {
    throw std::invalid_argument("the analytics attribute " + Key + " is already set");
  }
}

void Reporter::EventAttributes(const std::string& ev) {
  if (UmengSDKHost::Running()) UmengSDKHost::Event(ev, attributes);
}

}  // namespace borl
