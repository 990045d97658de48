/*
 * Keeps the answer of one question and turns it into events or a message. SetUp prepares the state
 * once, SetState changes it on each click, and CheckSelect and SendQuestion read it by question
 * type.
 */
#include "ui/help/UIQuestionItem.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/config/DevConfig.h"
#include "engine/scene/Object.h"
#include "platform/analytics/Reporter.h"
#include "ui/help/FeedbackPost.h"

namespace borl {
namespace {

// Question 3 with its second option chosen is reported as "question3" and "option1", as options
// count from zero.
void Report(int question, int option) {
  Reporter::Event(fmt::format("question{}", question), fmt::format("option{}", option));
}

}  // namespace

void UIQuestionItem::SetUp() {
  // Runs once only, as a second run would wipe the choices already made.
  if (setUp_) return;
  setUp_ = true;
  if (questionType == QuestionType::Fill) {
    // While m_InputField is empty, CheckSelect answers false for a text question.
    if (GetObject().ChildCount() > kInputChild)
      m_InputField = GetObject().Child(kInputChild).GetInChildren<engine::ui::TextField>(true);
    return;
  }
  curSelect = -1;
  // One flag for each mark; SetState ignores flips beyond this size.
  curSelectAll.assign(images.size(), false);
  SetState(-1);
}

void UIQuestionItem::SetState(int index) {
  curSelect = index;
  if (questionType == QuestionType::Fill) return;
  // Clicking options 0, 2 and 0 of three leaves only option 2 chosen, since the second click on 0
  // flips it back. An index of -1 flips nothing and just repaints the marks.
  if (questionType == QuestionType::Multiple && index >= 0 && static_cast<size_t>(index) < curSelectAll.size()) {
    curSelectAll[static_cast<size_t>(index)] = !curSelectAll[static_cast<size_t>(index)];
  }
  // Every mark is repainted, so a single choice also greys the option chosen before.
  for (size_t i = 0; i < images.size(); ++i) {
    bool chosen = questionType == QuestionType::Multiple ? i < curSelectAll.size() && curSelectAll[i]
                                                         : static_cast<int>(i) == curSelect;
    if (auto* mark = images[i].TryGet()) mark->color = chosen ? kChosen : kNotChosen;
  }
}

bool UIQuestionItem::CheckSelect() const {
  switch (questionType) {
    case QuestionType::Single:
      return curSelect >= 0;
    case QuestionType::Multiple:
      return std::find(curSelectAll.begin(), curSelectAll.end(), true) != curSelectAll.end();
    case QuestionType::Fill: {
      const auto* field = m_InputField.TryGet();
      return field != nullptr && !field->Value().empty();
    }
  }
  return false;
}

// Choices return true even with nothing to report, because Report gives no result; only a text
// question can fail.
bool UIQuestionItem::SendQuestion() const {
  switch (questionType) {
    case QuestionType::Single:
      if (curSelect >= 0) Report(typeId, curSelect);
      return true;
    case QuestionType::Multiple:
      for (size_t i = 0; i < curSelectAll.size(); ++i) {
        if (curSelectAll[i]) Report(typeId, static_cast<int>(i));
      }
      return true;
    case QuestionType::Fill:
      return FeedbackPost::Send(TextAnswer());
  }
  return true;
}

proto::C2G_Feedback_Ntt UIQuestionItem::TextAnswer() const {
  const auto* field = m_InputField.TryGet();
  proto::C2G_Feedback_Ntt message;
  // curSelect of a text question stays -1, which the text carries as its option.
  message.set_suggestion(fmt::format("version:{} question{} option{}//content:{}", DevConfig::ClientVersion, typeId,
                                     curSelect, field != nullptr ? field->Value() : std::string()));
  return message;
}

}  // namespace borl
