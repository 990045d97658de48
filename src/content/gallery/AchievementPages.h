// The gallery's pages of the achievement page: with the desktop client's list, on its first and second page,
// and without a client, empty.
#pragma once

namespace engine {
class Object;
}

namespace borl::content {

void AchievementsPage(engine::Object& canvas);
void AchievementsSecondPage(engine::Object& canvas);
void AchievementsEmptyPage(engine::Object& canvas);

}  // namespace borl::content
