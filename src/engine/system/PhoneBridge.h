// The bridge to the phone's side of the app: the game opens a class by name and calls its static methods, or
// calls methods of the current activity, with texts, integers and booleans, and reads back one result. Answers
// that come later arrive as messages to a named object (Runtime::SendMessage). The phone's side registers one
// PhoneSide; without it, and whenever the other side fails, a call throws PhoneError.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class PhoneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Stands for the current activity where a call takes it as an argument.
struct PhoneActivity {
  bool operator==(const PhoneActivity&) const = default;
};

/// An argument or a result: nothing, a boolean, an integer, a long integer, a text or the activity.
class PhoneValue {
 public:
  PhoneValue() = default;
  PhoneValue(bool value) : value_(value) {}
  PhoneValue(int value) : value_(value) {}
  PhoneValue(std::int64_t value) : value_(value) {}
  PhoneValue(const char* value) : value_(std::string(value)) {}
  PhoneValue(std::string value) : value_(std::move(value)) {}
  PhoneValue(std::string_view value) : value_(std::string(value)) {}
  PhoneValue(PhoneActivity value) : value_(value) {}

  bool IsNothing() const { return std::holds_alternative<std::monostate>(value_); }
  bool IsActivity() const { return std::holds_alternative<PhoneActivity>(value_); }
  /// Each throws PhoneError when the value is of another kind; AsLong also takes an integer.
  bool AsBool() const;
  int AsInt() const;
  std::int64_t AsLong() const;
  const std::string& AsText() const;

  bool operator==(const PhoneValue&) const = default;

 private:
  std::variant<std::monostate, bool, int, std::int64_t, std::string, PhoneActivity> value_;
};

using PhoneArgs = std::span<const PhoneValue>;

/// What the phone's side implements. Any method may throw PhoneError for a failure on that side.
class PhoneSide {
 public:
  virtual ~PhoneSide() = default;
  virtual bool HasClass(std::string_view className) = 0;
  virtual PhoneValue CallStatic(std::string_view className, std::string_view method, PhoneArgs args) = 0;
  virtual PhoneValue CallActivity(std::string_view method, PhoneArgs args) = 0;
};

/// A class opened on the phone's side.
class PhoneClass {
 public:
  const std::string& Name() const { return name_; }
  PhoneValue CallStatic(std::string_view method, const std::vector<PhoneValue>& args = {}) const;

 private:
  friend class PhoneBridge;
  PhoneClass(std::shared_ptr<PhoneSide> side, std::string name) : side_(std::move(side)), name_(std::move(name)) {}
  std::shared_ptr<PhoneSide> side_;
  std::string name_;
};

class PhoneBridge {
 public:
  /// Registers the phone's side; an empty pointer removes it.
  void Register(std::shared_ptr<PhoneSide> side) { side_ = std::move(side); }
  bool HasSide() const { return side_ != nullptr; }

  /// Throws PhoneError when no side is registered or it has no class of that name.
  PhoneClass OpenClass(std::string_view className) const;
  PhoneValue CallActivity(std::string_view method, const std::vector<PhoneValue>& args = {}) const;

 private:
  const std::shared_ptr<PhoneSide>& Side() const;
  std::shared_ptr<PhoneSide> side_;
};

}  // namespace engine
