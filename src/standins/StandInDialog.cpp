/*
 * Builds a modal panel in code: a root with its own canvas, a scrim, then a panel holding the
 * title, the text and a row of buttons. Open wires each button to close the dialog and run the
 * caller's action, and Body later finds the text again by the object names set in Open.
 */
#include "standins/StandInDialog.h"

#include "engine/ui/Canvas.h"

namespace borl::standins {

using namespace engine::ui;
using engine::Vec2;

namespace {

constexpr Vec2 kPanelSize{600, 340};
constexpr float kTitleHeight = 72;
constexpr float kButtonWidth = 180;

}  // namespace

engine::Object& StandInDialog::Open(std::string name, std::string title, std::string body,
                                    std::vector<Choice> choices) {
  engine::Object& root = engine::Object::Create(std::move(name));
  root.DontDestroyOnLoad();
  root.Add<Canvas>().sortOrder = kSortOrder;
  kit::Scrim(root);
  engine::Object& panel = kit::Panel(root, "Panel");
  RectTransform::Of(panel).sizeDelta = kPanelSize;
  kit::TitleBand(panel, std::move(title));

  Text& text = kit::Label(panel, std::move(body), type::kBody, palette::kInk, TextAlign::Center);
  // Body looks this object up by name, so the two must change together.
  text.GetObject().SetName("Body");
  // The lower margin is the button row's height plus one kLarge below it and one above it, so the
  // text ends kLarge above the buttons.
  RectTransform::Of(text.GetObject())
      .Fill()
      .SetOffsets(Vec2(space::kHuge, size::kControl + 2 * space::kLarge),
                  Vec2(-space::kHuge, -kTitleHeight - space::kMedium));

  engine::Object& row = kit::Element(panel, "Choices");
  RectTransform::Of(row).Stretch(Vec2(0, 0), Vec2(1, 0), Vec2(space::kHuge, space::kLarge),
                                 Vec2(-space::kHuge, space::kLarge + size::kControl));
  RowLayout& layout = row.Add<RowLayout>();
  layout.spacing = space::kLarge;
  layout.childAlignment = TextAlign::Center;
  engine::Ref<engine::Object> dialog = root;
  for (Choice& choice : choices) {
    Button& button = kit::MakeButton(row, choice.label, choice.tone);
    button.GetObject().Add<LayoutElement>().preferredWidth = kButtonWidth;
    button.onClick.AddListener([dialog, action = std::move(choice.action)] {
      if (!dialog || dialog->IsDestroying()) return;  // a second press in the same frame
      // Destroy comes before the action, so the check above already turns away a press made while
      // the action runs. An empty action just closes the dialog.
      dialog->Destroy();
      if (action) action();
    });
  }
  return root;
}

// Throws std::logic_error when the path or its Text is missing, as with a root that Open did not
// build.
Text& StandInDialog::Body(engine::Object& dialog) {
  engine::Object* body = dialog.Find("Panel/Body");
  if (body == nullptr || body->Get<Text>() == nullptr) throw std::logic_error("not a stand-in dialog");
  return *body->Get<Text>();
}

}  // namespace borl::standins
