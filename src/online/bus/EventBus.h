// The design that both event buses share: a process-wide table from a key to the list of its subscribers.
//
// A bus is a class of static operations only; its subscriptions last until they are removed. A key is in the
// table only while it has a subscriber. Every subscriber of one key takes the same argument type: adding one
// of another type, or removing from a key that has none, is refused with a BusError and leaves the bus as it
// was. A send calls the subscribers in the order they subscribed, from a copy of the list taken when it
// begins, so a subscriber that subscribes or unsubscribes during a send takes effect from the next one. An
// exception thrown by a subscriber ends the send and reaches the sender.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include <fmt/format.h>

#include "core/singletons/TypeName.h"
#include "engine/system/EnumNames.h"
#include "online/bus/EventCallBack.h"

namespace borl {

/// A subscription refused by a bus.
class BusError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

template <engine::NamedEnum Key>
class EventBus {
 public:
  /// Appends an untyped subscriber; the same callback added twice is called twice.
  static void AddListener(Key eventType, const EventCallBack<BusArg>& callBack) { On<BusArg>(eventType, callBack); }
  /// Removes the last subscription equal to `callBack`; when there is none the list stays as it was.
  static void RemoveListener(Key eventType, const EventCallBack<BusArg>& callBack) { Off<BusArg>(eventType, callBack); }
  /// Calls every untyped subscriber of the key with `arg`; does nothing when the key has typed subscribers.
  static void SendMessage(Key eventType, const BusArg& arg = {}) { Send<BusArg>(eventType, arg); }
  /// Subscribes `callBack` for one send: once it has run, it is removed again.
  static void AddListenerOnce(Key eventType, const EventCallBack<BusArg>& callBack) {
    Once<BusArg>(eventType, callBack);
  }

  template <class T>
  static void On(Key eventType, const EventCallBack<T>& callBack) {
    ListOf<T>(CheckAdding<T>(eventType)).push_back(callBack);
  }

  template <class T>
  static void Off(Key eventType, const EventCallBack<T>& callBack) {
    auto found = CheckRemoving<T>(eventType, callBack);
    auto& list = ListOf<T>(found->second);
    auto last = std::find(list.rbegin(), list.rend(), callBack);
    if (last != list.rend()) list.erase(std::next(last).base());
    if (list.empty()) Table().erase(found);
  }

  /// The callback, then a wrapper that removes it after it has run; the wrapper itself stays subscribed.
  template <class T>
  static void Once(Key eventType, const EventCallBack<T>& callBack) {
    auto& list = ListOf<T>(CheckAdding<T>(eventType));
    list.push_back(callBack);
    list.push_back(EventCallBack<T>::Wrap([eventType, callBack](const T&) { Off<T>(eventType, callBack); }));
  }

  template <class T>
  static void Send(Key eventType, const T& arg) {
    auto found = Table().find(eventType);
    if (found == Table().end() || found->second.type != typeid(T)) return;
    auto snapshot = ListOf<T>(found->second);
    for (const auto& callBack : snapshot) {
      if (callBack.Alive()) callBack(arg);
    }
  }

  /// Subscribers of the key now; 0 for a key that is not in the table.
  static size_t ListenerCount(Key eventType) {
    auto found = Table().find(eventType);
    return found == Table().end() ? 0 : found->second.count(found->second.list);
  }
  static bool HasKey(Key eventType) { return Table().count(eventType) != 0; }

 private:
  struct Slot {
    std::type_index type = typeid(void);
    std::string typeName;
    std::shared_ptr<void> list;  // std::vector<EventCallBack<type>>
    size_t (*count)(const std::shared_ptr<void>&) = nullptr;
  };
  using TableType = std::map<Key, Slot>;

  static TableType& Table() {
    static TableType table;
    return table;
  }

  template <class T>
  static std::vector<EventCallBack<T>>& ListOf(Slot& slot) {
    return *static_cast<std::vector<EventCallBack<T>>*>(slot.list.get());
  }

  template <class T>
  static std::string CallbackTypeName() {
    return "EventCallBack<" + UnqualifiedTypeName(typeid(T)) + ">";
  }

  static std::string KeyName(Key key) {
    auto name = engine::EnumName(key);
    return name ? std::string(*name) : std::to_string(static_cast<long long>(key));
  }

  template <class T>
  static Slot& CheckAdding(Key eventType) {
    auto [it, added] = Table().try_emplace(eventType);
    Slot& slot = it->second;
    if (added || slot.list == nullptr) {
      slot.type = typeid(T);
      slot.typeName = CallbackTypeName<T>();
      slot.list = std::make_shared<std::vector<EventCallBack<T>>>();
      slot.count = [](const std::shared_ptr<void>& l) {
        return static_cast<const std::vector<EventCallBack<T>>*>(l.get())->size();
      };
      return slot;
    }
    if (slot.count(slot.list) != 0 && slot.type != typeid(T)) {
      throw BusError(fmt::format("尝试为事件{}添加不同类型的委托{}", KeyName(eventType), CallbackTypeName<T>()));
    }
    if (slot.type != typeid(T)) {  // an empty list of another type takes the new one's type
      Table().erase(it);
      return CheckAdding<T>(eventType);
    }
    return slot;
  }

  template <class T>
  static typename TableType::iterator CheckRemoving(Key eventType, const EventCallBack<T>&) {
    auto found = Table().find(eventType);
    if (found == Table().end()) {
      throw BusError(fmt::format("移除监听错误：{}没有时间码", KeyName(eventType)));
    }
    if (found->second.count(found->second.list) == 0) {
      throw BusError(fmt::format("移除监听错误：事件{}没有对应的委托", KeyName(eventType)));
    }
    if (found->second.type != typeid(T)) {
      throw BusError(fmt::format("移除监听错误：尝试为事件{}移除不同的类型的委托，移除的对象为{}", KeyName(eventType),
                                 CallbackTypeName<T>()));
    }
    return found;
  }
};

}  // namespace borl
