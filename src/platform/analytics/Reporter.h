// The one door for analytics events. An event without a label goes to the phone's activity
// ("AD_ReportEvent"); an event with a label, or with key/value attributes, goes to the event-analytics SDK
// through UmengSDKHost, and is dropped while that host is not running.
#pragma once

#include <map>
#include <string>

namespace borl {

class Reporter {
 public:
  /// The attributes of the next attribute event; reused by every one.
  static inline std::map<std::string, std::string> attributes;

  static void Event(const std::string& ev);
  static void Event(const std::string& ev, const std::string& label);
  /// An event with exactly one attribute: every earlier attribute is dropped first.
  static void Event(const std::string& ev, const std::string& Key, const std::string& Value);
  /// Drops every attribute, then adds this one.
  static void setAttributes(const std::string& Key, const std::string& Value);
  /// Adds an attribute; throws std::invalid_argument for a key already present (use setAttributes first).
  static void addAttributes(const std::string& Key, const std::string& Value);
  static void EventAttributes(const std::string& ev);
};

}  // namespace borl
