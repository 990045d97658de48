// The chat of a match, on every peer: colour-tagged lines in a panel that shows itself for a while after each
// new line, an input field opened with Return, a word filter, and slash commands. A line typed here goes to the
// host, which relays it to the other peers, whose packet handler appends it to their own box; the match itself
// adds lines of its own (deaths, revives, the boat's discoveries) with the sender -1.
//
// A colour in a line is the tag "<color=#RRGGBB>"; tags are never closed, so one holds until the next one.
#pragma once

#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Color.h"

namespace engine::ui {
class Graphic;
class Image;
class Text;
class TextField;
}  // namespace engine::ui

namespace borl {

class ChatBox : public engine::Component {
 public:
  static inline engine::Ref<ChatBox> Instance;

  /// The sender of a line of the match itself.
  static constexpr int32_t kSystemSender = -1;
  /// What a filtered word becomes.
  static constexpr const char* kFilterReplacement = "borl";
  static constexpr const char* kKickFailed = "Failed to kick player...";
  /// How long the panel stays after its last line, seconds.
  static constexpr float kHideDelay = 5;

  // --- authored ---
  engine::Ref<engine::ui::Image> overlay;  // the panel's background
  engine::Ref<engine::ui::TextField> inputField;
  /// The field's own background, which fades with it.
  engine::Ref<engine::ui::Image> inputBackground;
  engine::Ref<engine::ui::Text> messages;
  engine::ui::Color localPlayer{1.0f};
  engine::ui::Color onlinePlayer{1.0f};
  engine::ui::Color deadPlayer{0.6f, 0.6f, 0.6f, 1.0f};
  engine::ui::Color console{0, 1, 1, 1};
  int32_t maxMsgLength = 120;  // characters
  int32_t maxChars = 800;      // characters of `messages` before old lines are dropped
  int32_t purgeAmount = 400;   // characters kept when they are
  /// The filtered words, one a line.
  std::string profanityList;
  /// The command names, in the order that prediction tries them.
  std::vector<std::string> commands{"seed", "ping", "debug", "kill", "kick"};

  /// The filter's patterns, built from `profanityList` when the box is created: each line without its
  /// whitespace; empty lines and lines that are no valid pattern are left out.
  std::vector<std::string> profanity;
  /// The input field is open.
  bool typing = false;

  /// Adds a line from player `fromUser` (kSystemSender for the match's own), coloured by who sent it, and
  /// shows the panel. A player line from a player who is not in the match is dropped, and in a Versus match a
  /// living player does not read the dead.
  void AppendMessage(int32_t fromUser, const std::string& message, const std::string& fromUsername);
  /// A line of the local player, typed or sent by the game: trimmed; a command runs here and goes nowhere;
  /// anything else is filtered, shown and sent to the host.
  void SendMessage(const std::string& message);
  void ChatCommand(const std::string& message);
  /// "" for an empty text, else its first `maxMsgLength` characters.
  std::string TrimMessage(const std::string& message) const;
  static std::string RemoveWhitespace(const std::string& text);
  /// `message` with every match of every filter pattern replaced.
  std::string Filter(std::string message) const;
  void ShowChat();
  /// Fades the panel out, unless the player is typing.
  void HideChat();
  /// Empties the input field and closes it to the pointer.
  void ClearMessage();
  /// Return opens the field, or sends what it holds and closes it; Escape closes it unsent.
  void UserInput();

  /// "<color=#RRGGBB>" of a colour, alpha left out.
  static std::string ColorTag(engine::ui::Color color);

 protected:
  void OnCreate() override;
  void OnUpdate() override { UserInput(); }
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  /// Builds `profanity` and its compiled patterns from `profanityList`.
  void BuildFilter();
  /// Return may open the field: no other field has the keyboard and no panel of the match is open.
  static bool CanOpen();
  void OpenInput();
  /// Closes the field and hides the panel a while later.
  void CloseInput();
  void HideLater();
  /// Drops old text once `messages` is longer than `maxChars`.
  void Purge();
  static void Fade(engine::ui::Graphic* graphic, float alpha, float duration);
  /// The field's background, text and placeholder together.
  void FadeField(float alpha, float duration);

  std::vector<std::regex> patterns_;
};

/// Predicts the command or player name being typed into the chat and completes it with Tab.
class Commands : public engine::Component {
 public:
  engine::Ref<engine::ui::TextField> inputField;  // the chat's field
  engine::Ref<engine::ui::Text> suggestText;      // shows the suggestion under the typed text
  /// The whole line that Tab would give; "" for none.
  std::string suggestedText;

  void PredictCommands();
  /// Puts the suggestion into the field with the caret at its end.
  void FillCommand();
  /// Tab completes.
  void PlayerInput();

 protected:
  void OnUpdate() override;
};

}  // namespace borl
