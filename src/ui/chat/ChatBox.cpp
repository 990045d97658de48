/*
 * Takes chat text from the key press to the panel. UserInput reads the typed line, and SendMessage
 * runs it as a command or filters it, shows it through AppendMessage and passes it to the host.
 * AppendMessage colours each line, drops old text and starts the hide timer. The flag typing is
 * shared by all of this: while it is set, the panel does not hide and the field is drawn at full
 * strength. Commands is a second component that finds the box through ChatBox::Instance and works
 * on the text in the field.
 */
#include "ui/chat/ChatBox.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/format.h>

#include "core/match/GameManager.h"
#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/system/Clipboard.h"
#include "engine/system/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Utf8.h"
#include "net/client/ClientSend.h"
#include "net/client/LocalClient.h"
#include "net/server/Server.h"
#include "player/PlayerManager.h"
#include "player/panel/OtherInput.h"
#include "player/vitals/PlayerStatus.h"
#include "ui/debug/DebugNet.h"

namespace borl {
namespace {

// Panel and messages come in quickly; the field stays faint until the player opens it.
constexpr float kShowSeconds = 0.2f;
constexpr float kFieldShowSeconds = 1;
constexpr float kFieldFaint = 0.2f;
constexpr float kHideSeconds = 1;

// Null when the id is unknown or its entry is empty, so callers must check the result.
const PlayerManager* RecordOf(int32_t id) {
  auto found = GameManager::players.find(id);
  if (found == GameManager::players.end() || !found->second) return nullptr;
  return found->second->Get<PlayerManager>();
}

std::string LocalName() {
  const PlayerManager* self = RecordOf(LocalClient::myId);
  return self != nullptr ? self->username : std::string();
}

// A missing status counts as not alive, and AppendMessage then lets the lines of dead players
// through.
bool LocalPlayerAlive() {
  const PlayerStatus* status = PlayerStatus::Instance.TryGet();
  return status != nullptr && !status->IsPlayerDead();
}

std::string Lower(std::string text) {
  // The unsigned char keeps the bytes of multi-byte characters within the range that tolower
  // accepts.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

// --- lifecycle ---

void ChatBox::OnCreate() {
  Instance = this;
  // Hidden from the first frame, not faded out.
  Fade(overlay.TryGet(), 0, 0);
  Fade(messages.TryGet(), 0, 0);
  FadeField(0, 0);
  if (auto* field = inputField.TryGet()) field->interactable = false;
  BuildFilter();
}

void ChatBox::BuildFilter() {
  size_t start = 0;
  // The last line has no newline, so its end becomes the list's size and start moves to size + 1,
  // which ends the loop. A start equal to the size is still valid for substr and gives an empty
  // word.
  while (start <= profanityList.size()) {
    size_t end = profanityList.find('\n', start);
    if (end == std::string::npos) end = profanityList.size();
    // This also removes the carriage return that a list with Windows line ends leaves on each
    // word.
    std::string word = RemoveWhitespace(profanityList.substr(start, end - start));
    start = end + 1;
    if (word.empty()) continue;
    try {
      std::regex pattern(word);
      // A pattern that matches an empty text would put the replacement between every two characters.
      if (std::regex_match(std::string(), pattern)) {
        engine::log::Warn("chat filter: \"{}\" matches an empty text and is left out", word);
        continue;
      }
      // Both lists grow together, so profanity[n] stays the source text of patterns_[n].
      patterns_.push_back(std::move(pattern));
      profanity.push_back(std::move(word));
    } catch (const std::regex_error& e) {
      engine::log::Warn("chat filter: \"{}\" is no pattern ({}) and is left out", word, e.what());
    }
  }
}

void ChatBox::OnDestroy(engine::DestroyReason) {
  // Another box may have registered itself since; its entry must not be cleared.
  if (Instance.TryGet() == this) Instance.Reset();
}

// --- texts ---

std::string ChatBox::TrimMessage(const std::string& message) const {
  if (message.empty()) return {};
  // Counts characters and not bytes, so no character is cut in half. A negative limit is raised to
  // 0 because the cast would make it enormous.
  return std::string(engine::ui::CutToCodePoints(message, static_cast<size_t>(std::max(0, maxMsgLength))));
}

std::string ChatBox::RemoveWhitespace(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (!std::isspace(static_cast<unsigned char>(c))) out.push_back(c);
  }
  return out;
}

std::string ChatBox::Filter(std::string message) const {
  // Each pattern runs on the result of the one before, so a later pattern can also match inside a
  // replacement.
  for (const std::regex& pattern : patterns_) message = std::regex_replace(message, pattern, kFilterReplacement);
  // A pattern may end inside a character of several bytes; what is left must still be text.
  return engine::ui::SanitizeUtf8(message);
}

std::string ChatBox::ColorTag(engine::ui::Color color) {
  // A channel of 0.6 becomes 153, written 99, so the default deadPlayer colour gives #999999.
  auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return fmt::format("<color=#{:02X}{:02X}{:02X}>", channel(color.r), channel(color.g), channel(color.b));
}

// --- lines ---

void ChatBox::AppendMessage(int32_t fromUser, const std::string& message, const std::string& fromUsername) {
  std::string text = TrimMessage(message);
  if (text.empty() || !messages) return;
  // Each line brings its newline in front; Purge looks for it to find where a line starts.
  std::string prefix = "\n";
  if (fromUser != kSystemSender) {
    const PlayerManager* sender = RecordOf(fromUser);
    if (sender == nullptr) return;
    if (fromUser == LocalClient::myId) {
      prefix += ColorTag(localPlayer);
    } else if (sender->dead) {
      prefix += ColorTag(deadPlayer);
    } else {
      prefix += ColorTag(onlinePlayer);
    }
    if (GameManager::gameSettings.gameMode == GameSettings::GameMode::Versus && sender->dead && LocalPlayerAlive()) {
      return;
    }
  }
  // A line of the match itself gets a name in front only when the caller passes one.
  if (fromUser != kSystemSender || !fromUsername.empty()) prefix += fromUsername + ": ";
  messages->text += prefix + text;
  Purge();
  ShowChat();
  // While the player types no timer is started; CloseInput starts it later.
  if (!typing) HideLater();
}

void ChatBox::Purge() {
  std::string& all = messages->text;
  if (engine::ui::CodePointCount(all) <= static_cast<size_t>(std::max(0, maxChars))) return;
  size_t keep = static_cast<size_t>(std::max(0, purgeAmount));
  // With the defaults, 801 characters give a drop of 401. The subtraction is unsigned, so
  // purgeAmount must not be larger than maxChars.
  size_t drop = engine::ui::CodePointCount(all) - keep;
  // The size of the cut-off front is in bytes, which turns the character count into an offset that
  // substr can use.
  std::string kept = all.substr(engine::ui::CutToCodePoints(all, drop).size());
  // Start at a line of its own, so that no half colour tag or half name is left at the top.
  size_t lineStart = kept.find('\n');
  // The newline itself stays, and the part of a line before it goes, so usually a little less than
  // purgeAmount is left.
  if (lineStart != std::string::npos) kept.erase(0, lineStart);
  all = std::move(kept);
}

void ChatBox::SendMessage(const std::string& message) {
  std::string line = TrimMessage(message);
  if (line.empty()) return;
  // Commands branch off before the filter, so no pattern can alter a command or the player name in
  // it.
  if (line.front() == '/') {
    ChatCommand(line);
    return;
  }
  line = Filter(std::move(line));
  AppendMessage(LocalClient::myId, line, LocalName());
  ClientSend::SendChatMessage(line);
}

void ChatBox::ChatCommand(const std::string& message) {
  if (message.empty()) return;
  size_t space = message.find(' ');
  // For "/kick Bob Lee" the space is at 5, so the name is the 4 characters "kick" and the target
  // below is "Bob Lee".
  std::string name = message.substr(1, space == std::string::npos ? std::string::npos : space - 1);
  std::string c = ColorTag(console);
  if (name == "seed") {
    int32_t seed = GameManager::GetSeed();
    // The white tag at the end stops the console colour from running on into the text that
    // follows.
    AppendMessage(kSystemSender, fmt::format("{}Seed: {} (copied to clipboard)<color=white>", c, seed), "");
    engine::Runtime::Current().Service<engine::Clipboard>().Set(std::to_string(seed));
  } else if (name == "ping") {
    AppendMessage(kSystemSender, c + "pong<color=white>", "");
  } else if (name == "debug") {
    DebugNet::ToggleConsole();
  } else if (name == "kill") {
    if (auto* status = PlayerStatus::Instance.TryGet()) status->Damage(0, PlayerStatus::DamageType::Mob, true);
  } else if (name == "kick") {
    std::string target = space == std::string::npos ? message : message.substr(space + 1);
    // Only the host seats and unseats players; anyone else is told that it did not work.
    bool kicked = LocalClient::serverOwner && GameManager::instance && GameManager::instance->KickPlayer(target);
    // AppendMessage only writes to the local panel, so the other players do not see this line.
    if (!kicked) AppendMessage(LocalClient::myId, kKickFailed, LocalName());
  }
}

// --- showing and hiding ---

void ChatBox::Fade(engine::ui::Graphic* graphic, float alpha, float duration) {
  if (graphic != nullptr) graphic->CrossFadeAlpha(alpha, duration, true);
}

void ChatBox::FadeField(float alpha, float duration) {
  Fade(inputBackground.TryGet(), alpha, duration);
  if (auto* field = inputField.TryGet()) {
    Fade(field->textComponent.TryGet(), alpha, duration);
    Fade(field->placeholder.TryGet(), alpha, duration);
  }
}

void ChatBox::ShowChat() {
  Fade(overlay.TryGet(), 1, kShowSeconds);
  Fade(messages.TryGet(), 1, kShowSeconds);
  // While the player types the field is read at full strength.
  float field = typing ? 1.0f : kFieldFaint;
  float seconds = typing ? kShowSeconds : kFieldShowSeconds;
  FadeField(field, seconds);
}

void ChatBox::HideChat() {
  if (typing) return;
  Fade(overlay.TryGet(), 0, kHideSeconds);
  Fade(messages.TryGet(), 0, kHideSeconds);
  FadeField(0, kHideSeconds);
}

void ChatBox::HideLater() {
  // Drops the earlier timer so that the newest line decides: lines at 0 and 3 seconds hide the
  // panel at 8, not at 5.
  CancelInvoke(&ChatBox::HideChat);
  Invoke(&ChatBox::HideChat, kHideDelay);
}

void ChatBox::ClearMessage() {
  auto* field = inputField.TryGet();
  if (field == nullptr) return;
  field->SetTextWithoutNotify("");
  field->DeactivateInputField();
  field->interactable = false;
  if (auto* back = inputBackground.TryGet()) back->raycastTarget = false;
}

// --- keys ---

void ChatBox::OpenInput() {
  // Set before ShowChat, which chooses the field's strength and fade time from it.
  typing = true;
  CancelInvoke(&ChatBox::HideChat);
  ShowChat();
  if (auto* field = inputField.TryGet()) {
    field->interactable = true;
    field->ActivateInputField();
  }
  if (auto* back = inputBackground.TryGet()) back->raycastTarget = true;
}

void ChatBox::CloseInput() {
  // Cleared first, so that ShowChat returns the field to faint and the delayed HideChat is not
  // turned away.
  typing = false;
  ClearMessage();
  ShowChat();
  HideLater();
}

bool ChatBox::CanOpen() {
  // Return belongs to another field that has the keyboard, or to an open panel.
  if (engine::Input::Get().HasTextFocus()) return false;
  const OtherInput* panels = OtherInput::Instance.TryGet();
  return panels == nullptr || !(panels->OtherUiActive() || panels->IsAnyMenuOpen());
}

void ChatBox::UserInput() {
  auto& keys = engine::Input::Get();
  if (keys.GetKeyDown(engine::KeyCode::Return)) {
    if (!typing) {
      if (CanOpen()) OpenInput();
    } else {
      // The text is copied before CloseInput empties the field.
      std::string typed = inputField ? inputField->Value() : std::string();
      // The field closes whatever was typed, an empty line included.
      CloseInput();
      // Sent after closing, so AppendMessage finds typing off and restarts the hide timer.
      // SendMessage ignores an empty line.
      SendMessage(typed);
      return;
    }
  }
  if (!typing) return;
  // Takes the focus back if the field lost it while the chat is still open.
  if (auto* field = inputField.TryGet(); field != nullptr && !field->IsFocused()) field->ActivateInputField();
  if (keys.ConsumeKeyDown(engine::KeyCode::Escape)) CloseInput();
}

// --- command prediction ---

void Commands::OnUpdate() {
  // Prediction comes first, so Tab completes what the field holds in this frame and not an older
  // suggestion.
  PredictCommands();
  PlayerInput();
  if (suggestText) suggestText->text = suggestedText;
}

void Commands::PlayerInput() {
  if (engine::Input::Get().GetKeyDown(engine::KeyCode::Tab)) FillCommand();
}

void Commands::PredictCommands() {
  const ChatBox* chat = ChatBox::Instance.TryGet();
  if (chat == nullptr || !chat->typing || !inputField) {
    suggestedText.clear();
    return;
  }
  suggestedText.clear();
  const std::string& typed = inputField->Value();
  if (typed.empty()) return;
  size_t lastSpace = typed.rfind(' ');
  std::string word = lastSpace == std::string::npos ? typed : typed.substr(lastSpace + 1);
  if (word.empty()) return;
  if (word.front() == '/') {
    std::string start = word.substr(1);
    for (const std::string& name : chat->commands) {
      // True only for names that begin with the typed part. The first in the list wins: "/k" and
      // "/ki" suggest "/kill", and "/kic" is needed for "/kick".
      if (name.rfind(start, 0) == 0) {
        suggestedText = typed + name.substr(start.size());
        return;
      }
    }
  }
  size_t firstSpace = typed.find(' ');
  if (firstSpace == std::string::npos || typed.substr(0, firstSpace) != "/kick") return;
  // Matches anywhere in a name and ignores case, so "/kick ob" finds "Bob". With nothing after the
  // space, the first player found is suggested.
  std::string wanted = Lower(typed.substr(firstSpace + 1));
  for (int32_t slot : Server::SlotIds()) {
    auto player = Server::PlayerOf(slot);
    if (player && Lower(player->username).find(wanted) != std::string::npos) {
      // Replaces the whole line instead of adding to it, which also puts the name into its proper
      // case.
      suggestedText = "/kick " + player->username;
      return;
    }
  }
}

void Commands::FillCommand() {
  const ChatBox* chat = ChatBox::Instance.TryGet();
  if (chat == nullptr || !chat->typing || suggestedText.empty() || !inputField) return;
  inputField->SetText(suggestedText);
  // The caret is placed by characters, so a name with multi-byte letters does not push it too far.
  inputField->SetCaretPosition(static_cast<int>(engine::ui::CodePointCount(suggestedText)));
}

}  // namespace borl
