/*
 * Looks a method up by name and runs it, throwing PhoneError for an unknown name or a missing
 * argument.
 */
#include "standins/MethodTable.h"

#include <fmt/format.h>

namespace borl::standins {

engine::PhoneValue MethodTable::Call(std::string_view method, engine::PhoneArgs args) const {
  auto it = methods_.find(method);
  if (it == methods_.end()) throw engine::PhoneError(fmt::format("{} has no method {}", className_, method));
  return it->second(args);
}

const engine::PhoneValue& MethodTable::Arg(engine::PhoneArgs args, size_t index) {
  if (index >= args.size()) {
    // Counts from 1 for the reader: index 2 with two arguments reads "argument 3 is missing (2
    // given)".
    throw engine::PhoneError(fmt::format("argument {} is missing ({} given)", index + 1, args.size()));
  }
  return args[index];
}

}  // namespace borl::standins
