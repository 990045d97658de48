// Looks that follow a state: a button whose background, label and pictures take one colour or sprite for each
// state, and a text whose colour does. State 0 is normal; 1 is selected (tabs, filters) or done (a like).
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace borl {

class UISelectButton : public engine::Component {
 public:
  // --- authored ---
  engine::Ref<engine::ui::Image> bg;
  std::vector<engine::ui::Color> colorBg;  // one for each state
  engine::Ref<engine::ui::Text> text;
  std::vector<engine::ui::Color> colorText;
  /// For state s, image i shows sprite i × (number of images) + s.
  std::vector<engine::Ref<engine::ui::Image>> images;
  std::vector<engine::ui::Sprite> sprites;
  /// One tint for each state, over every image (white icon masks that follow the label).
  std::vector<engine::ui::Color> colorImages;

  /// A state without a colour or sprite leaves that part as it is.
  void SetState(int select);
  void SetColorState(const std::string& title, int select);
};

class UISelectText : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> text;
  std::vector<engine::ui::Color> color;

  void SetState(int select);
  void SetColorState(const std::string& title, int select);
};

}  // namespace borl
