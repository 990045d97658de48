/*
 * Forwards calls to the registered PhoneSide and turns its failures into PhoneError with the name
 * of the call in front. OpenClass asks the side whether the class exists and returns a PhoneClass
 * that shares ownership of the side, so an opened class keeps working with that side even after
 * Register replaces it. Results come back as PhoneValue, whose readers check the kind held before
 * giving it out.
 */
#include "engine/system/PhoneBridge.h"

#include <fmt/format.h>

namespace engine {
namespace {

// Indexed by the variant's index, so the order has to match the alternatives of
// PhoneValue::value_.
constexpr const char* kKindNames[] = {"nothing", "a boolean", "an integer", "a long integer", "a text", "the activity"};

template <class T>
const T& Expect(const auto& value, size_t index, const char* wanted) {
  if (const T* held = std::get_if<T>(&value)) return *held;
  // A text read with AsInt gives "the phone answered a text where an integer was expected".
  throw PhoneError(fmt::format("the phone answered {} where {} was expected", kKindNames[index], wanted));
}

// A failure on the other side that is not a PhoneError still reaches the game as one.
template <class F>
PhoneValue Call(std::string_view what, F&& call) {
  try {
    return call();
  } catch (const PhoneError&) {
    // PhoneError is itself a std::exception, so it is caught first and passes on with its message
    // unchanged.
    throw;
  } catch (const std::exception& e) {
    throw PhoneError(fmt::format("{} failed: {}", what, e.what()));
  }
}

}  // namespace

bool PhoneValue::AsBool() const {
  return Expect<bool>(value_, value_.index(), "a boolean");
}

int PhoneValue::AsInt() const {
  return Expect<int>(value_, value_.index(), "an integer");
}

std::int64_t PhoneValue::AsLong() const {
  // An integer widens without loss. AsInt does not accept a long integer in return, even one that
  // would fit.
  if (const int* small = std::get_if<int>(&value_)) return *small;
  return Expect<std::int64_t>(value_, value_.index(), "a long integer");
}

const std::string& PhoneValue::AsText() const {
  return Expect<std::string>(value_, value_.index(), "a text");
}

PhoneValue PhoneClass::CallStatic(std::string_view method, const std::vector<PhoneValue>& args) const {
  return Call(fmt::format("{}.{}", name_, method), [&] { return side_->CallStatic(name_, method, PhoneArgs(args)); });
}

const std::shared_ptr<PhoneSide>& PhoneBridge::Side() const {
  if (!side_) throw PhoneError("there is no phone to call on this system");
  return side_;
}

PhoneClass PhoneBridge::OpenClass(std::string_view className) const {
  const auto& side = Side();
  bool found = false;
  // Call passes back only a PhoneValue, so the answer leaves through found and the returned value
  // is an empty filler.
  Call(fmt::format("opening {}", className), [&] {
    found = side->HasClass(className);
    return PhoneValue();
  });
  if (!found) throw PhoneError(fmt::format("the phone has no class {}", className));
  return PhoneClass(side, std::string(className));
}

PhoneValue PhoneBridge::CallActivity(std::string_view method, const std::vector<PhoneValue>& args) const {
  const auto& side = Side();
  return Call(fmt::format("activity.{}", method), [&] { return side->CallActivity(method, PhoneArgs(args)); });
}

}  // namespace engine
