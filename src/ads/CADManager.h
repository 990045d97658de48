// The base of every adapter class: one instance per class, on an object named after the class that lives for
// the whole run (the phone's side sends the callbacks to that name), with the shared adapter steps over the
// class's row.
#pragma once

#include <stdexcept>
#include <utility>

#include "ads/AdAdapter.h"
#include "core/singletons/SingletonBehavior.h"

namespace borl {

template <class T>
class CADManager : public SingletonBehavior<T>, public AdAdapter {
 public:
  CADManager() : AdAdapter(T::Row()) {}

 protected:
  void OnCreate() override {
    SingletonBehavior<T>::OnCreate();
    if (T::Row().renamesObject) this->GetObject().SetName(T::Row().className);
    Attach(*this);
    if (T::Row().callbacks.size() > kMaxCallbacks) throw std::logic_error("an ad adapter has too many callbacks");
    Listen(std::make_index_sequence<kMaxCallbacks>());
  }

 private:
  static constexpr size_t kMaxCallbacks = 12;

  // One message handler per callback row; the handler knows its row by its index.
  template <size_t I>
  void OnCallback(const std::string& text) {
    Callback(T::Row().callbacks[I].name, text);
  }
  template <size_t... I>
  void Listen(std::index_sequence<I...> /*rows*/) {
    ((I < T::Row().callbacks.size() ? this->OnMessage(T::Row().callbacks[I].name, &CADManager::OnCallback<I>) : void()),
     ...);
  }
};

/// Declares an adapter class whose steps are all the shared ones over its row. A class name cannot stand in
/// parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define BORL_AD_ADAPTER(Name)            \
  class Name : public CADManager<Name> { \
   public:                               \
    static const AdAdapterRow& Row();    \
  };
// NOLINTEND(bugprone-macro-parentheses)

}  // namespace borl
