// The device's functions and types, for the renderer's own files only.
#pragma once

#include <GLES3/gl3.h>

#include <string>

namespace engine::render {

/// Throws std::runtime_error naming `what` when the device reported an error since the last check.
void CheckGl(const char* what);

}  // namespace engine::render
