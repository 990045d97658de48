// Checks a screen the way a careful reviewer would: no text runs out of its rectangle, no laid-out elements
// overlap, and nothing lies outside the canvas. Screens are checked at each supported window size in tests.
#pragma once

#include <string>
#include <vector>

namespace engine::ui {

class Canvas;

/// One line for each fault found on the canvas's active elements; empty when the screen is clean.
std::vector<std::string> FindLayoutFaults(Canvas& canvas);

}  // namespace engine::ui
