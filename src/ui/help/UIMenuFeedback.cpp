/*
 * Checks the two fields, builds the message and closes the form only when the message was queued;
 * each failure shows its own notice and returns early.
 */
#include "ui/help/UIMenuFeedback.h"

#include <string>

#include "engine/system/SystemInfo.h"
#include "ui/help/FeedbackPost.h"
#include "ui/help/HelpToasts.h"

namespace borl {
namespace {

// A missing field reads as empty text, so it is answered with the same notice as an unfilled one.
std::string ValueOf(const engine::Ref<engine::ui::TextField>& field) {
  const auto* f = field.TryGet();
  return f != nullptr ? f->Value() : std::string();
}

}  // namespace

void UIMenuFeedback::OnClickSendFeedback() {
  std::string contact = ValueOf(contactInput);
  std::string message = ValueOf(contentInput);
  // With both fields empty only this notice shows, because the contact is checked first.
  if (contact.empty()) {
    HelpToasts::Show(HelpToasts::kNoContact);
    return;
  }
  if (message.empty()) {
    HelpToasts::Show(HelpToasts::kNoMessage);
    return;
  }
  proto::C2G_Feedback_Ntt feedback;
  feedback.set_suggestion(message);
  feedback.set_contact(contact);
  feedback.set_ramsize(std::to_string(engine::SystemInfo::MemoryMegabytes()));
  feedback.set_osv(engine::SystemInfo::OperatingSystem());
  if (!FeedbackPost::Send(feedback)) {
    HelpToasts::Show(HelpToasts::kNoConnection);
    return;
  }
  HelpToasts::Show(HelpToasts::kSent);
  UIResponse_Close();
}

}  // namespace borl
