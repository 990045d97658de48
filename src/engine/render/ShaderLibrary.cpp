/*
 * Keeps the shader sources by name behind one mutex; the built-ins go in lazily, on the first
 * registration or lookup.
 */
#include <map>
#include <mutex>

#include "engine/render/Shader.h"
#include "engine/render/ShaderPrelude.h"

namespace engine {

namespace {

struct Library {
  std::mutex mutex;
  std::map<std::string, ShaderSource, std::less<>> shaders;
  uint64_t version = 1;
  bool builtinsAdded = false;
};

Library& TheLibrary() {
  static Library library;
  return library;
}

void EnsureBuiltins(Library& lib) {
  if (lib.builtinsAdded) return;
  lib.builtinsAdded = true;
  for (auto& source : render::BuiltinShaders()) lib.shaders[source.name] = std::move(source);
}

}  // namespace

void ShaderLibrary::Register(ShaderSource source) {
  auto& lib = TheLibrary();
  std::lock_guard lock(lib.mutex);
  // Built-ins first, so that a game shader of the same name replaces one instead of being
  // overwritten.
  EnsureBuiltins(lib);
  std::string name = source.name;
  lib.shaders[name] = std::move(source);
  ++lib.version;
}

const ShaderSource* ShaderLibrary::Find(std::string_view name) {
  auto& lib = TheLibrary();
  std::lock_guard lock(lib.mutex);
  EnsureBuiltins(lib);
  auto it = lib.shaders.find(name);
  // Points into the map: the address lasts, but registering that name again changes what it holds.
  return it == lib.shaders.end() ? nullptr : &it->second;
}

uint64_t ShaderLibrary::Version() {
  auto& lib = TheLibrary();
  std::lock_guard lock(lib.mutex);
  return lib.version;
}

}  // namespace engine
