// The gallery's pages of the reward screens: the pet screen, the HUD's pet panel, the sign-in calendar with
// its pet-won panel, and the prize wheel. The gallery has no store, so each page writes what the screen would
// read from it.
#pragma once

namespace engine {
class Object;
}

namespace borl::content {

void PetScreenPage(engine::Object& canvas);
void PetScreenLockedPage(engine::Object& canvas);
void PetPanelPage(engine::Object& canvas);
void SignInPage(engine::Object& canvas);
void SignInPetPage(engine::Object& canvas);
void LotteryPage(engine::Object& canvas);

}  // namespace borl::content
