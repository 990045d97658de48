// One class of the phone's side as the stand-ins give it: methods by name, each taking the bridge's arguments
// and giving one result. A method that is not in the table, or an argument of the wrong kind, fails the way
// a phone fails: with engine::PhoneError.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/system/PhoneBridge.h"

namespace borl::standins {

class MethodTable {
 public:
  using Method = std::function<engine::PhoneValue(engine::PhoneArgs)>;

  explicit MethodTable(std::string className) : className_(std::move(className)) {}
  virtual ~MethodTable() = default;

  const std::string& ClassName() const { return className_; }
  engine::PhoneValue Call(std::string_view method, engine::PhoneArgs args) const;

  /// The argument at `index`; throws engine::PhoneError when there are fewer.
  static const engine::PhoneValue& Arg(engine::PhoneArgs args, size_t index);

 protected:
  void Add(std::string name, Method method) { methods_.insert_or_assign(std::move(name), std::move(method)); }

 private:
  std::string className_;
  std::map<std::string, Method, std::less<>> methods_;
};

}  // namespace borl::standins
