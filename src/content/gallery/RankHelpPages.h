// The gallery's pages of the leaderboard, the questionnaire, the feedback form and the help pages, each open
// and filled as a player would see it.
#pragma once

namespace engine {
class Object;
}

namespace borl::content {

void RankSoloPage(engine::Object& canvas);
void RankPartyPage(engine::Object& canvas);
void QuestionPage(engine::Object& canvas);
void FeedbackPage(engine::Object& canvas);
/// Help page `page` of the packaged pages.
template <int page>
void HelpPagePage(engine::Object& canvas);

}  // namespace borl::content
