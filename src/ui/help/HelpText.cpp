/*
 * Builds the shown text by scanning the source for brace pairs, looking each name up among the
 * current bindings and writing the key's label in its place. OnEnable does this again on each
 * showing.
 */
#include "ui/help/HelpText.h"

#include <string_view>
#include <utility>

#include "player/bindings/InputManager.h"
#include "player/controls/DesktopControls.h"

namespace borl {
namespace {

using engine::KeyCode;

// The table is built anew on each call, so it holds the keys bound at that moment; making it
// static would freeze the first ones.
KeyCode Binding(std::string_view name) {
  const std::pair<std::string_view, KeyCode> bindings[] = {
      {"forward", InputManager::forward},
      {"backwards", InputManager::backwards},
      {"left", InputManager::left},
      {"right", InputManager::right},
      {"jump", InputManager::jump},
      {"sprint", InputManager::sprint},
      {"interact", InputManager::interact},
      {"inventory", InputManager::inventory},
      {"map", InputManager::map},
      {"leftClick", InputManager::leftClick},
      {"rightClick", InputManager::rightClick},
      {"ping", DesktopControls::kPingKey},
      {"freeCursor", DesktopControls::kFreeCursor},
  };
  for (const auto& [bound, key] : bindings) {
    if (bound == name) return key;
  }
  return KeyCode::None;
}

}  // namespace

std::string HelpText::KeyLabel(KeyCode key) {
  switch (key) {
    case KeyCode::Mouse0:
      return "鼠标左键";
    case KeyCode::Mouse1:
      return "鼠标右键";
    case KeyCode::Mouse2:
      return "鼠标中键";
    default:
      return InputManager::Name(key);
  }
}

std::string HelpText::Fill(const std::string& source) {
  std::string out;
  size_t at = 0;
  while (at < source.size()) {
    size_t open = source.find('{', at);
    size_t close = open == std::string::npos ? std::string::npos : source.find('}', open);
    // A brace that is never closed ends the scan, and the tail from `at` is appended as written.
    if (close == std::string::npos) break;
    out.append(source, at, open - at);
    // In "Use {jump}!" open is 4 and close is 9, so the name is the 4 characters "jump" and the
    // scan goes on at 10.
    std::string_view name(source.data() + open + 1, close - open - 1);
    KeyCode key = Binding(name);
    if (key == KeyCode::None) {
      out.append(source, open, close - open + 1);
    } else {
      out += KeyLabel(key);
    }
    at = close + 1;
  }
  out.append(source, at, std::string::npos);
  return out;
}

void HelpText::OnEnable() {
  // Filled from `source`, never from the shown text, whose placeholders are already gone.
  if (auto* t = text.TryGet()) t->text = Fill(source);
}

}  // namespace borl
