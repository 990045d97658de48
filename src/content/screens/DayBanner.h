// The day banner of a match: "-第N天-" in large warm letters across a soft dark band at the top third of the
// screen, shown for a few seconds when a new day starts.
#pragma once

namespace engine {
class Object;
}

namespace borl {
class DayUi;
}

namespace borl::content {

/// Fills `parent` (an element over the whole canvas, which stays active) with the banner, hidden, and the
/// component that shows it.
DayUi& BuildDayBanner(engine::Object& parent);

/// A canvas of its own with the banner on it, drawn over the match's world and under its screens.
DayUi& MakeDayBannerCanvas(int sortOrder);

}  // namespace borl::content
