// The match's chat panel on the HUD: the lines, the input field with its command suggestion, and the word
// filter read from assets/tables/profanity.txt.
#pragma once

namespace engine {
class Object;
}

namespace borl::content {

/// Builds the chat panel into `hud`, along its lower left edge; it stays see-through until a line comes.
void BuildChatBox(engine::Object& hud);

/// What the empty input field shows.
inline constexpr const char* kChatPlaceholder = "回车发送，Tab 补全";

}  // namespace borl::content
