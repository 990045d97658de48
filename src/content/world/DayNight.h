// The match's sky over the island: the sun on its tilted daily arc with the moon opposite it, the three skies
// that the day clock picks from, and the clock itself with the island's colours of day, night and sea.
#pragma once

namespace borl {
class DayCycle;
}

namespace borl::content {

/// Makes the day clock, its sun, moon and skies in the current scene. The island's sea, when one is built, takes
/// the night's colours; its seeded fog is the day's.
DayCycle& BuildDayAndNight();

}  // namespace borl::content
