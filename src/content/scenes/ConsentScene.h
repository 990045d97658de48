// Scene 0, where the start-up road begins: the persistent platform objects, then the consent step.
#pragma once

namespace borl {

inline constexpr const char* kConsentScene = "Consent";
void BuildConsentScene();

}  // namespace borl
