// The questionnaire, the feedback form and the help pages, each a panel over a dimmed backdrop. The questions
// and the pages are the authored texts of assets/help.
#pragma once

#include "engine/scene/Object.h"

namespace borl {
class UIMenuQuestion;
class UIMenuFeedback;
class UIMenuIntroduction;
}  // namespace borl

namespace borl::content {

/// The hub's Question, Feedback and Introduction screens, authored inactive under `shakeRoot`.
UIMenuQuestion& BuildQuestionScreen(engine::Object& shakeRoot);
UIMenuFeedback& BuildFeedbackScreen(engine::Object& shakeRoot);
UIMenuIntroduction& BuildHelpScreen(engine::Object& shakeRoot);

}  // namespace borl::content
