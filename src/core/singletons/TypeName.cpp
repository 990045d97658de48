/*
 * Demangles a type's name through the C++ ABI and cuts off its qualification, falling back to the
 * raw name when demangling fails.
 */
#include "core/singletons/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace borl {

std::string UnqualifiedTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates with malloc, so the buffer must go to free.
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                        &std::free);
  std::string full = status == 0 && demangled ? demangled.get() : type.name();
  // The last "::" outside any template's angle brackets ends the qualification.
  size_t start = 0;
  // For "borl::Pool<borl::Item>" the inner "::" is at depth 1, so start stays 6.
  int depth = 0;
  for (size_t i = 0; i + 1 < full.size(); ++i) {
    char c = full[i];
    if (c == '<') ++depth;
    if (c == '>') --depth;
    if (depth == 0 && c == ':' && full[i + 1] == ':') start = i + 2;
  }
  return full.substr(start);
}

}  // namespace borl
