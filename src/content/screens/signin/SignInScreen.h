// The seven-day sign-in calendar: a card for each day with its pet reward, the make-up and signed marks, and
// the panel that shows a pet just won.
#pragma once

namespace engine {
class Object;
}

namespace borl {
class DailyAttendance;
}

namespace borl::content {

DailyAttendance& BuildSignInScreen(engine::Object& shakeRoot);

/// The name of the calendar's close button.
inline constexpr const char* kSignInCloseName = "CloseSignIn";

}  // namespace borl::content
