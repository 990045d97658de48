/*
 * Guards a send on the gate session: it must exist and be open, and a send that still throws is
 * logged and becomes false.
 */
#include "ui/help/FeedbackPost.h"

#include "engine/system/Log.h"
#include "online/client/Session.h"
#include "online/login/LoginHelper.h"

namespace borl {

bool FeedbackPost::CanSend() {
  Session* gate = LoginHelper::GateSession();
  return gate != nullptr && !gate->IsClosed();
}

// The session is non-null past CanSend, so it is used without a second check.
bool FeedbackPost::Send(const proto::C2G_Feedback_Ntt& message) {
  if (!CanSend()) return false;
  try {
    LoginHelper::GateSession()->Send(message);
    return true;
  } catch (const SessionError& e) {
    engine::log::Error("feedback not sent: {}", e.what());
    return false;
  }
}

}  // namespace borl
