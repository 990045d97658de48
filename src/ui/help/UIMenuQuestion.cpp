/*
 * Gathers the questions on each opening and submits them in stages: all answered, a connection
 * present if one is needed, then all sent. Only after that is the done value stored and the screen
 * closed.
 */
#include "ui/help/UIMenuQuestion.h"

#include <algorithm>

#include "engine/scene/Runtime.h"
#include "engine/system/KeyValueStore.h"
#include "ui/help/FeedbackPost.h"
#include "ui/help/HelpToasts.h"

namespace borl {

void UIMenuQuestion::Init() {
  ZoomInWrapper();
  // Init runs again on a later opening, so without this the questions would be listed twice.
  questions.clear();
  if (!parentItem) return;
  for (UIQuestionItem* question : parentItem->GetAllInChildren<UIQuestionItem>(true)) questions.emplace_back(question);
}

void UIMenuQuestion::OnClickOK() {
  auto answered = [](const engine::Ref<UIQuestionItem>& q) { return q && q->CheckSelect(); };
  if (!std::all_of(questions.begin(), questions.end(), answered)) {
    HelpToasts::Show(HelpToasts::kUnanswered);
    return;
  }
  // Nothing goes out unless all of it can: a second try would report the choices twice.
  auto needsLink = [](const engine::Ref<UIQuestionItem>& q) { return q->NeedsConnection(); };
  // The lambda needs no null check, since an empty reference has already failed the check above.
  if (std::any_of(questions.begin(), questions.end(), needsLink) && !FeedbackPost::CanSend()) {
    HelpToasts::Show(HelpToasts::kNoConnection);
    return;
  }
  for (const auto& question : questions) {
    if (!question->SendQuestion()) {
      HelpToasts::Show(HelpToasts::kNoConnection);
      return;
    }
  }
  engine::Runtime::Current().Service<engine::KeyValueStore>().SetInt(kDoneKey, kDone);
  UIResponse_Close();
}

}  // namespace borl
