/*
 * Builds three pop-up screens, the questionnaire, the feedback form and the help pages, each
 * inside the common PopupPanel and each tied to its own menu class. The questionnaire and the help
 * are generated from the texts of HelpData, read while the screen is being built, so a bad file
 * shows up at that point. The feedback form is written out by hand. Body gives the scrolling
 * screens their column, and CloseOf gives the three of them their close action. What the player
 * picks or sends is passed to the menus and question items, which hold handles to the widgets made
 * here.
 */
#include "content/screens/help/HelpScreens.h"

#include "content/screens/ScreenKit.h"
#include "content/screens/help/HelpData.h"
#include "content/screens/help/PopupShell.h"
#include "ui/help/FeedbackPost.h"
#include "ui/help/HelpText.h"
#include "ui/help/UIMenuFeedback.h"
#include "ui/help/UIMenuIntroduction.h"
#include "ui/help/UIMenuQuestion.h"
#include "ui/widgets/UISelectButton.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec2;
using namespace engine::ui;
using QuestionType = UIQuestionItem::QuestionType;

// The height kept free for a bottom button: the button itself with a large gap below and above.
constexpr float kBottomBar = size::kControl + 2 * space::kLarge;
constexpr Vec2 kSubmitSize{200, size::kControl};

/// A closing action for a screen's close button.
template <class Menu>
std::function<void()> CloseOf(Menu& menu) {
  // The action may outlive this call and even the menu, so it captures a Ref by value and does
  // nothing once the menu is gone.
  return [owner = engine::Ref<Menu>(&menu)] {
    if (auto* m = owner.TryGet()) m->UIResponse_Close();
  };
}

/// A scrolling column over `panel` between the title (and `extraTop` below it) and `bottom`.
ScrollView& Body(Object& panel, float extraTop, float bottom) {
  ScrollView& list = kit::ScrollList(panel);
  // Relies on the list's content carrying a ColumnLayout, since the result of Get is used without
  // a test.
  list.content->GetObject().Get<ColumnLayout>()->spacing = space::kMedium;
  RectTransform::Of(list.GetObject())
      .Stretch(Vec2(0), Vec2(1), Vec2(space::kLarge, bottom),
               Vec2(-space::kLarge, -(kPopupTitleHeight + space::kMedium + extraTop)));
  return list;
}

/// A button at the bottom right of `panel`.
Button& BottomButton(Object& panel, const char* label, Icon icon) {
  Button& button = IconTextButton(panel, label, icon, kit::Tone::Primary);
  RectTransform::Of(button.GetObject()).Place(Vec2(1, 0), Vec2(-space::kLarge, space::kLarge), kSubmitSize);
  return button;
}

// --- the questionnaire ---

constexpr Vec2 kQuestionPanel{820, 580};
constexpr Vec2 kOptionCell{176, size::kCompact};
constexpr float kMarkSize = 22;
constexpr float kAnswerHeight = 96;

// Lays the choices out in a grid of equal cells, each a button with a mark and a label. An
// option's place in the text is its identity: the same index goes to OnClickItem and is its
// position in `question.images`, so the marks must be added in the order of the options.
void Options(Object& item, UIQuestionItem& question, const QuestionText& text) {
  Object& options = kit::Element(item, "Options");
  GridLayout& grid = options.Add<GridLayout>();
  grid.cellSize = kOptionCell;
  grid.cellSpacing = Vec2(space::kSmall);
  engine::Ref<UIQuestionItem> owner = question;
  for (size_t i = 0; i < text.options.size(); ++i) {
    Object& option = kit::Element(options, text.options[i]);
    Image& face = option.Add<Image>();
    face.sprite = Theme::Get().RoundedRect(radius::kSmall);
    face.type = ImageType::Sliced;
    face.color = palette::kSurfaceSunk;
    Button& button = option.Add<Button>();
    button.targetGraphic = &face;
    int index = static_cast<int>(i);
    button.onClick.AddListener([owner, index] {
      if (auto* q = owner.TryGet()) q->OnClickItem(index);
    });
    // A round mark for one choice, a square one for several.
    Object& mark = kit::Element(option, "Mark");
    RectTransform::Of(mark).Place(Vec2(0, 0.5f), Vec2(space::kSmall, 0), Vec2(kMarkSize));
    Image& markImage = mark.Add<Image>();
    markImage.sprite =
        text.kind == QuestionType::Multiple ? Theme::Get().RoundedRect(radius::kSmall / 2) : Theme::Get().Circle();
    markImage.type = text.kind == QuestionType::Multiple ? ImageType::Sliced : ImageType::Simple;
    markImage.color = UIQuestionItem::kNotChosen;
    // The mark lies on top of the option's button; taking no raycasts, it lets a tap on it reach
    // the button.
    markImage.raycastTarget = false;
    question.images.emplace_back(&markImage);
    Text& label = kit::Label(option, text.options[i], type::kBody, palette::kInk, TextAlign::Left);
    label.wrap = false;
    // The label starts after the mark with a small gap on each side of it, at 22 + 2 *
    // space::kSmall, and stays on one line, so option texts have to be short enough for a cell 176
    // wide.
    RectTransform::Of(label.GetObject())
        .Stretch(Vec2(0), Vec2(1), Vec2(2 * space::kSmall + kMarkSize, 0), Vec2(-space::kSmall, 0));
  }
}

// Builds one question under `list`, its UIQuestionItem carrying the kind and the number from the
// file. The title must be created before the answer, because the child order is what tells them
// apart.
void Question(Object& list, const QuestionText& text) {
  Object& item = kit::Element(list, "Question " + std::to_string(text.number));
  ColumnLayout& column = item.Add<ColumnLayout>();
  column.spacing = space::kSmall;
  column.expandWidth = true;
  auto& question = item.Add<UIQuestionItem>();
  question.questionType = text.kind;
  question.typeId = text.number;
  // Child 0 the question, child 1 its answer.
  Text& title = kit::Label(item, text.question, type::kLabel, palette::kInk, TextAlign::Left);
  title.bold = true;
  if (text.kind == QuestionType::Fill) {
    Object& answer = kit::Element(item, "Answer");
    // The wrapper carries the height for the column layout and the field fills it, so the wrapper
    // is child 1 and the field lies one level deeper.
    answer.Add<LayoutElement>().preferredHeight = kAnswerHeight;
    TextField& field = kit::MakeTextField(answer, text.hint, true);
    field.characterLimit = FeedbackPost::kFieldCharacters;
    RectTransform::Of(field.GetObject()).Fill();
    // A fill question ends here with no marks in `question.images`; only choices go on to Options.
    return;
  }
  Options(item, question, text);
}

// --- the help pages ---

constexpr Vec2 kHelpPanel{900, 580};
constexpr float kHelpTabWidth = 120;
constexpr float kKeyWidth = 260;
constexpr float kKeyRowHeight = 38;
constexpr Color kKeyChip = Rgb(0xE3EEF3);

// Makes a label whose text may name keys as "{binding}". HelpText keeps the unfilled source beside
// the label, so the text can be filled from it again and the names are not lost after the first
// time.
Text& Filled(Object& parent, const std::string& source, float size, Color color, TextAlign align) {
  Text& text = kit::Label(parent, source, size, color, align);
  auto& filler = text.GetObject().Add<HelpText>();
  filler.text = text;
  filler.source = source;
  return text;
}

// One line of the key table: a chip 260 wide with the keys and, a medium gap to its right, what
// they do. Only the keys go through Filled; the action is a plain label, so a "{binding}" belongs
// in the first text of the pair.
void KeyRow(Object& column, const std::string& keys, const std::string& action) {
  Object& row = kit::Element(column, "Key");
  row.Add<LayoutElement>().preferredHeight = kKeyRowHeight;
  Object& chip = kit::Element(row, "Keys");
  // The chip is inset by 2 above and below, making it 34 high in a row of 38, so that chips of
  // neighbouring rows do not touch.
  RectTransform::Of(chip).Stretch(Vec2(0), Vec2(0, 1), Vec2(0, 2), Vec2(kKeyWidth, -2));
  Image& face = chip.Add<Image>();
  face.sprite = Theme::Get().RoundedRect(radius::kSmall);
  face.type = ImageType::Sliced;
  face.color = kKeyChip;
  face.raycastTarget = false;
  Text& key = Filled(chip, keys, type::kBody, palette::kDeep, TextAlign::Center);
  key.bold = true;
  key.wrap = false;
  RectTransform::Of(key.GetObject()).Fill();
  Text& what = kit::Label(row, action, type::kBody, palette::kInk, TextAlign::Left);
  what.wrap = false;
  RectTransform::Of(what.GetObject()).Stretch(Vec2(0), Vec2(1), Vec2(kKeyWidth + space::kMedium, 0), Vec2(0));
}

// Adds the section's parts directly to the page's column, without a container of their own. Key
// rows come before the paragraphs, whichever of the two the file lists first.
void Section(Object& page, const HelpSection& section) {
  Text& title = kit::Label(page, section.title, type::kLabel, palette::kSea, TextAlign::Left);
  title.bold = true;
  for (const auto& [keys, action] : section.keys) KeyRow(page, keys, action);
  for (const std::string& line : section.lines) {
    Text& text = Filled(page, line, type::kBody, palette::kInk, TextAlign::Left);
    text.lineSpacing = 1.15f;
  }
}

}  // namespace

UIMenuQuestion& BuildQuestionScreen(Object& shakeRoot) {
  auto& menu = MakeScreen<UIMenuQuestion>(shakeRoot, "Question", UIMenuBase::MenuType::Question);
  Object& panel = PopupPanel(menu.GetObject(), "问卷调查", kQuestionPanel, CloseOf(menu));
  Text& intro = kit::Label(panel, "花一分钟告诉我们你的感受，帮我们把游戏做得更好。", type::kBody, palette::kInkMuted);
  intro.wrap = false;
  RectTransform::Of(intro.GetObject())
      .Stretch(Vec2(0, 1), Vec2(1, 1), Vec2(space::kLarge, -kPopupTitleHeight - space::kMedium - 30),
               Vec2(-space::kLarge, -kPopupTitleHeight - space::kMedium));
  // The line of introduction is 30 high and begins a medium gap below the title. Passing 30 +
  // space::kMedium as `extraTop` starts the list another medium gap beneath it; a change of that
  // height has to be made in both places.
  ScrollView& list = Body(panel, 30 + space::kMedium, kBottomBar);
  for (const QuestionText& text : Questions()) Question(list.content->GetObject(), text);
  // The menu gets the object whose children are the questions, in the order of the file.
  menu.parentItem = &list.content->GetObject();
  Button& submit = BottomButton(panel, "提交", Icon::Check);
  engine::Ref<UIMenuQuestion> owner = menu;
  submit.onClick.AddListener([owner] {
    if (auto* m = owner.TryGet()) m->OnClickOK();
  });
  return menu;
}

// A column of caption, message, caption, contact, stacked in the order they are created here. The
// fields get their heights from layout elements, and both are limited to
// FeedbackPost::kFieldCharacters.
UIMenuFeedback& BuildFeedbackScreen(Object& shakeRoot) {
  constexpr Vec2 kPanel{720, 540};
  constexpr float kMessageHeight = 200;
  auto& menu = MakeScreen<UIMenuFeedback>(shakeRoot, "Feedback", UIMenuBase::MenuType::Feedback);
  Object& panel = PopupPanel(menu.GetObject(), "意见反馈", kPanel, CloseOf(menu));
  Object& form = kit::Element(panel, "Form");
  RectTransform::Of(form).Stretch(Vec2(0), Vec2(1), Vec2(space::kLarge, kBottomBar),
                                  Vec2(-space::kLarge, -(kPopupTitleHeight + space::kMedium)));
  ColumnLayout& column = form.Add<ColumnLayout>();
  column.spacing = space::kSmall;
  column.expandWidth = true;
  // Captures `form` by reference, which is fine only while this function runs; it must not be
  // stored or used as a listener.
  auto caption = [&form](const char* text) {
    Text& label = kit::Label(form, text, type::kBody, palette::kInkMuted);
    label.wrap = false;
  };
  caption("想对我们说的话");
  TextField& message = kit::MakeTextField(form, "遇到的问题、想要的玩法，都可以写在这里", true);
  message.GetObject().Add<LayoutElement>().preferredHeight = kMessageHeight;
  message.characterLimit = FeedbackPost::kFieldCharacters;
  menu.contentInput = message;
  caption("联系方式");
  TextField& contact = kit::MakeTextField(form, "QQ、微信或邮箱，方便我们回复你");
  contact.GetObject().Add<LayoutElement>().preferredHeight = size::kControl;
  contact.characterLimit = FeedbackPost::kFieldCharacters;
  menu.contactInput = contact;

  Button& send = BottomButton(panel, "发送", Icon::Chat);
  engine::Ref<UIMenuFeedback> owner = menu;
  send.onClick.AddListener([owner] {
    if (auto* m = owner.TryGet()) m->OnClickSendFeedback();
  });
  return menu;
}

// Makes a tab and a scrolling page for every entry of the file. Both are appended in the same
// pass, so BtnsSelect[i] and selectObj[i] belong together and the index a tab passes to setSelect
// fits either list. Skipping an entry in only one of them would shift the tabs against their
// pages.
UIMenuIntroduction& BuildHelpScreen(Object& shakeRoot) {
  auto& menu = MakeScreen<UIMenuIntroduction>(shakeRoot, "Introduction", UIMenuBase::MenuType::Introduction);
  Object& panel = PopupPanel(menu.GetObject(), "游戏帮助", kHelpPanel, CloseOf(menu));
  Object& tabs = PopupTabRow(panel, size::kCompact);
  engine::Ref<UIMenuIntroduction> owner = menu;
  std::vector<HelpPage> pages = HelpPages();
  for (size_t i = 0; i < pages.size(); ++i) {
    int index = static_cast<int>(i);
    menu.BtnsSelect.emplace_back(&PopupTab(tabs, pages[i].tab, kHelpTabWidth, [owner, index] {
      if (auto* m = owner.TryGet()) m->setSelect(index);
    }));
    // The pages share one rectangle below the tab row, lying over each other. With no button at
    // the bottom, a large gap is enough there.
    ScrollView& page = Body(panel, size::kCompact + space::kMedium, space::kLarge);
    page.GetObject().SetName("Page " + pages[i].tab);
    for (const HelpSection& section : pages[i].sections) Section(page.content->GetObject(), section);
    // Each page is built hidden, so none shows until the menu activates one of selectObj.
    page.GetObject().SetActive(false);
    menu.selectObj.emplace_back(&page.GetObject());
  }
  return menu;
}

}  // namespace borl::content
