// The online chat screen: the compact bar with its ticker and unread badge, and the full view with the channel
// tabs, the message and friend lists, the input with its emoji picker, and the send and recruit buttons.
#pragma once

namespace engine {
class Object;
}

namespace borl {
class UIMenuChat;
}

namespace borl::content {

/// Builds the chat screen under `shakeRoot`, inactive, registered as the Chat screen.
UIMenuChat& BuildOnlineChatScreen(engine::Object& shakeRoot);

}  // namespace borl::content
