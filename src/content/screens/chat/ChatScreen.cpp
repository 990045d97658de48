#include "content/screens/chat/ChatScreen.h"

#include <fstream>
#include <sstream>

#include "content/screens/ScreenKit.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/AssetPaths.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Theme.h"
#include "ui/chat/ChatBox.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec2;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;

// In the lower left corner: under the timed items' column (which ends 414 units below the top, so that the
// panel fits under it on a 640-unit canvas) and left of the hotbar in the middle.
constexpr Vec2 kCorner(24, 20);
constexpr float kWidth = 300;
constexpr float kLinesHeight = 140;
constexpr float kFieldHeight = 38;
constexpr float kGap = 6;
constexpr float kPad = 8;
constexpr float kLineSize = 17;
constexpr glm::vec4 kBack(0.05f, 0.07f, 0.11f, 0.45f);
constexpr glm::vec4 kFieldBack(0.05f, 0.07f, 0.11f, 0.7f);
constexpr glm::vec4 kLight(1, 1, 1, 0.95f);
constexpr glm::vec4 kSuggestion(1, 1, 1, 0.4f);
// Whose line it is, as the lines' name tags show it.
constexpr glm::vec4 kLocalPlayer = engine::ui::Rgb(0x9BE36D);
constexpr glm::vec4 kOnlinePlayer = engine::ui::Rgb(0xFFFFFF);
constexpr glm::vec4 kDeadPlayer = engine::ui::Rgb(0x9AA5B1);

std::string ReadProfanity() {
  auto file = engine::assets::AssetPaths::Root() / "tables" / "profanity.txt";
  std::ifstream in(file, std::ios::binary);
  if (!in) throw engine::assets::AssetError("tables/profanity.txt", "", "cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

Image& Backing(Object& o, glm::vec4 colour) {
  Image& image = o.Add<Image>();
  image.sprite = engine::ui::Theme::Get().RoundedRect(engine::ui::radius::kSmall);
  image.type = engine::ui::ImageType::Sliced;
  image.color = colour;
  return image;
}

}  // namespace

void BuildChatBox(engine::Object& hud) {
  Object& panel = kit::Element(hud, "Chat");
  RectTransform::Of(panel).Place(Vec2(0), kCorner, Vec2(kWidth, kLinesHeight + kGap + kFieldHeight));
  // Filled while inactive, so that the chat starts with its parts and its filter in place.
  panel.SetActive(false);
  auto& chat = panel.Add<ChatBox>();
  chat.localPlayer = kLocalPlayer;
  chat.onlinePlayer = kOnlinePlayer;
  chat.deadPlayer = kDeadPlayer;
  chat.profanityList = ReadProfanity();

  // The lines grow upwards from the field; what rises above the panel is cut off.
  Object& lines = kit::Element(panel, "Lines");
  RectTransform::Of(lines).Stretch(Vec2(0, 1), Vec2(1, 1), Vec2(0, -kLinesHeight), Vec2(0));
  Image& back = Backing(lines, kBack);
  back.raycastTarget = false;
  chat.overlay = back;
  Object& area = kit::Element(lines, "Area");
  RectTransform::Of(area).Fill().SetOffsets(Vec2(kPad), Vec2(-kPad));
  area.Add<engine::ui::Mask>();
  Text& messages = kit::Label(area, "", kLineSize, kLight, engine::ui::TextAlign::BottomLeft);
  RectTransform::Of(messages.GetObject()).Fill();
  chat.messages = messages;

  Object& fieldObject = kit::Element(panel, "Input");
  RectTransform::Of(fieldObject).Stretch(Vec2(0), Vec2(1, 0), Vec2(0), Vec2(0, kFieldHeight));
  Image& fieldBack = Backing(fieldObject, kFieldBack);
  // The closed field lets presses through to the touch stick beneath; the chat turns it on while typing.
  fieldBack.raycastTarget = false;
  auto& field = fieldObject.Add<engine::ui::TextField>();
  field.targetGraphic = &fieldBack;
  field.characterLimit = chat.maxMsgLength;
  field.caretColor = kLight;
  chat.inputBackground = fieldBack;
  Object& fieldArea = kit::Element(fieldObject, "Text Area");
  RectTransform::Of(fieldArea).Fill().SetOffsets(Vec2(kPad, 0), Vec2(-kPad, 0));
  fieldArea.Add<engine::ui::Mask>();
  Text& suggestion = kit::Label(fieldArea, "", kLineSize, kSuggestion, engine::ui::TextAlign::Left);
  suggestion.wrap = false;
  suggestion.richText = false;
  RectTransform::Of(suggestion.GetObject()).Fill();
  Text& placeholder = kit::Label(fieldArea, kChatPlaceholder, kLineSize, kSuggestion, engine::ui::TextAlign::Left);
  placeholder.wrap = false;
  placeholder.italic = true;
  RectTransform::Of(placeholder.GetObject()).Fill();
  Text& typed = kit::Label(fieldArea, "", kLineSize, kLight, engine::ui::TextAlign::Left);
  typed.wrap = false;
  typed.richText = false;
  RectTransform::Of(typed.GetObject()).Fill();
  Object& caret = kit::Element(typed.GetObject(), "Caret");
  RectTransform::Of(caret).Fill();
  caret.Add<engine::ui::TextCaret>().field = &field;
  field.textComponent = &typed;
  field.placeholder = &placeholder;
  chat.inputField = field;

  auto& commands = panel.Add<Commands>();
  commands.inputField = field;
  commands.suggestText = suggestion;
  panel.SetActive(true);
}

}  // namespace borl::content
