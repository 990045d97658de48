// The pictures of the screens: simple vector icons for buttons and the head (avatar) pictures, drawn at run
// time from shapes, so every button can carry an icon beside its Chinese label.
//
// Icons are white masks that take the colour of their image; heads are drawn in colour. Both are made once
// for each runtime and shared.
#pragma once

#include <map>
#include <vector>

#include "engine/scene/Runtime.h"
#include "engine/ui/Sprite.h"

namespace borl::content {

enum class Icon {
  Play,
  Flame,
  Hammer,
  Plus,
  Globe,
  Gear,
  Friends,
  Trophy,
  Calendar,
  Paw,
  Chat,
  Shield,
  Back,
  Copy,
  Power,
  Video,
  Dice,
  Crown,
  Folder,
  Check,
  Cross,
  Sprout,
  Sword,
  Skull,
  Spinner,
  Coin,
  Speaker,
  Eye,
  Help,
  Medal,
};

class IconSet {
 public:
  static IconSet& Get();

  const engine::ui::Sprite& Of(Icon icon);
  /// The head pictures in head-index order.
  const std::vector<engine::ui::Sprite>& Heads();

  static constexpr int kHeadCount = 12;
  /// The medals of places 1, 2 and 3.
  const std::vector<engine::ui::Sprite>& Medals();
  static constexpr size_t kMedalCount = 3;

 private:
  std::map<Icon, engine::ui::Sprite> icons_;
  std::vector<engine::ui::Sprite> heads_;
  std::vector<engine::ui::Sprite> medals_;
};

}  // namespace borl::content
