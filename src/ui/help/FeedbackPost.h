// The one way a screen sends a feedback message: straight onto the gate connection, as the feedback form and
// the questionnaire's text answers do, without the logged-in check of the game's other sends.
#pragma once

#include "online/protocol/Outer.pb.h"

namespace borl {

class FeedbackPost {
 public:
  /// The longest text of one field, in bytes; the forms' fields take no more characters than fit.
  static constexpr int kFieldCharacters = 500;

  /// Whether a message can be queued now: a gate connection exists and has not closed.
  static bool CanSend();
  /// Queues `message`; false, with nothing queued, when it cannot be sent.
  static bool Send(const proto::C2G_Feedback_Ntt& message);
};

}  // namespace borl
