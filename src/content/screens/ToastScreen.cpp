/*
 * Builds the toast screen from a table, with one hidden panel for each row of kPanels. A toast's
 * kind is at once its row in the table, its index in toastObjs and the number its buttons report,
 * so these orders must stay the same. Panel works out the room for title, head, message and
 * answers from the row, and stores the parts that change in the panel's UIToastItem. Presses go to
 * the UIMenuToast through onClickOK and onClickClose.
 */
#include "content/screens/ToastScreen.h"

#include "content/screens/ScreenKit.h"
#include "engine/ui/CanvasGroup.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec2;
using namespace engine::ui;

// What a panel holds beyond its text.
enum class Answers { None, Close, OkCancel };

// Describes one panel. `ok`, `okIcon` and `cancel` are read only for Answers::OkCancel, and there
// both texts must be set, since they are turned into std::string. Position is measured from the
// anchor: {1, 1} with two negative margins puts a panel just inside the top right corner.
struct PanelLook {
  const char* name;
  const char* title;  // nullptr: no title band
  Vec2 anchor;
  Vec2 position;
  Vec2 size;
  bool head;  // shows the other player's head and name
  Answers answers;
  const char* ok;
  Icon okIcon;
  const char* cancel;
};

constexpr float kMargin = space::kLarge;
constexpr float kCardWidth = 440;
constexpr float kDialogWidth = 600;
constexpr float kHeadSize = 64;
constexpr float kTitleHeight = 72;

// In the order of ToastType.
const PanelLook kPanels[kToastTypeCount] = {
    {"Tips1", nullptr, {0.5f, 1}, {0, -kMargin}, {600, 72}, false, Answers::None, nullptr, Icon::Check, nullptr},
    {"Tips2", nullptr, {0.5f, 0.5f}, {0, -60}, {520, 72}, false, Answers::None, nullptr, Icon::Check, nullptr},
    {"Tips3", "提示", {0.5f, 0.5f}, {0, 0}, {kDialogWidth, 320}, false, Answers::OkCancel, "确定", Icon::Check, "取消"},
    {"TipsAd",
     "奖励",
     {0.5f, 0.5f},
     {0, 0},
     {kDialogWidth, 320},
     false,
     Answers::OkCancel,
     "观看",
     Icon::Video,
     "取消"},
    {"InviteGame",
     "组队邀请",
     {1, 1},
     {-kMargin, -kMargin},
     {kCardWidth, 260},
     false,
     Answers::OkCancel,
     "接受",
     Icon::Check,
     "拒绝"},
    {"LinkTips",
     nullptr,
     {1, 1},
     {-kMargin, -kMargin},
     {kCardWidth, 112},
     true,
     Answers::Close,
     nullptr,
     Icon::Check,
     nullptr},
    {"IdolTips",
     nullptr,
     {1, 1},
     {-kMargin, -kMargin},
     {kCardWidth, 200},
     true,
     Answers::OkCancel,
     "关注",
     Icon::Friends,
     "忽略"},
    {"TipsOkCancel",
     "请选择",
     {0.5f, 0.5f},
     {0, 0},
     {kDialogWidth, 320},
     false,
     Answers::OkCancel,
     "确定",
     Icon::Check,
     "取消"},
};

// The message fills the panel above its buttons and below its title, with the head at its left when it has one.
Text& Message(Object& panel, const PanelLook& look, float top, float bottom, float left) {
  // Under a title the message is centred; without one it starts at the left, next to the head if
  // there is one.
  Text& text = kit::Label(panel, "", type::kLabel, palette::kInk, look.title ? TextAlign::Center : TextAlign::Left);
  text.GetObject().SetName("Message");
  text.clipLines = true;
  // Offsets count inwards from the panel's edges, so the right and top ones are negative. A panel
  // with a Close button gives up another kCompact on the right, or the text would run beneath the
  // cross.
  RectTransform::Of(text.GetObject())
      .Fill()
      .SetOffsets(Vec2(left, bottom),
                  Vec2(-space::kLarge - (look.answers == Answers::Close ? size::kCompact : 0), -top));
  return text;
}

void Buttons(Object& panel, UIMenuToast& toast, UIToastItem& item, int kind, const PanelLook& look) {
  Object& row = kit::Element(panel, "Buttons");
  // The strip starts kLarge above the panel's bottom edge and is kControl tall. Panel's `bottom`
  // counts on exactly this, so change the two together.
  RectTransform::Of(row).Stretch(Vec2(0, 0), Vec2(1, 0), Vec2(space::kLarge, space::kLarge),
                                 Vec2(-space::kLarge, space::kLarge + size::kControl));
  RowLayout& layout = row.Add<RowLayout>();
  layout.spacing = space::kMedium;
  layout.expandWidth = true;
  layout.expandHeight = true;
  // The listeners run long after this call has returned, so they capture a Ref to the screen and
  // `kind` by value, and none of the reference parameters.
  engine::Ref<UIMenuToast> screen = &toast;
  Button& cancel = IconTextButton(row, look.cancel, Icon::Cross, kit::Tone::Quiet);
  // Both buttons take the same share of the spare width, so they come out equally wide whatever
  // their labels are.
  Flexible(cancel.GetObject());
  cancel.onClick.AddListener([screen, kind] { screen->onClickClose(kind); });
  Button& ok = IconTextButton(row, look.ok, look.okIcon, kit::Tone::Primary);
  Flexible(ok.GetObject());
  ok.onClick.AddListener([screen, kind] { screen->onClickOK(kind); });
  // Declining is the same as closing: the cancel button reports to onClickClose and fills the slot
  // that the cross fills on other panels.
  item.closeButton = &cancel;
}

// `kind` indexes kPanels directly, so it must lie between 0 and kToastTypeCount - 1, as it does in
// BuildToastScreen's loop.
UIToastItem& Panel(Object& root, UIMenuToast& toast, int kind) {
  const PanelLook& look = kPanels[kind];
  Object& panel = kit::Panel(root, look.name);
  RectTransform::Of(panel).Place(look.anchor, look.position, look.size);
  UIToastItem& item = panel.Add<UIToastItem>();

  // `top`, `bottom` and `left` are the message's insets; each part added below pushes them further
  // in, and Message uses the final values.
  float top = space::kMedium;
  if (look.title) {
    kit::TitleBand(panel, look.title);
    top = kTitleHeight + space::kMedium;
  }
  // With answers this is one kLarge under the buttons, the buttons themselves and one kLarge
  // between them and the message.
  float bottom = look.answers == Answers::OkCancel ? size::kControl + space::kLarge * 2 : space::kMedium;
  float left = space::kLarge;
  if (look.head) {
    Object& head = kit::Element(panel, "Head");
    RectTransform::Of(head).Place(Vec2(0, 1), Vec2(space::kLarge, -space::kLarge), Vec2(kHeadSize));
    Image& picture = head.Add<Image>();
    picture.raycastTarget = false;
    picture.preserveAspect = true;
    item.imgHead = &picture;
    Text& name = kit::Label(panel, "", type::kLabel, palette::kSea);
    name.bold = true;
    name.wrap = false;
    name.GetObject().SetName("Name");
    float nameLeft = space::kLarge + kHeadSize + space::kMedium;
    // The name is a strip 32 units tall, level with the top of the head. It ends kCompact before
    // the right margin, which keeps it clear of the cross on a Close panel.
    RectTransform::Of(name.GetObject())
        .Stretch(Vec2(0, 1), Vec2(1, 1), Vec2(nameLeft, -space::kLarge - 32),
                 Vec2(-space::kLarge - size::kCompact, -space::kLarge));
    item.txtName = &name;
    // The message moves up to sit right below the name and in line with it. This replaces the room
    // kept for a title, so a row must not have both a title and a head; none in kPanels does.
    top = space::kLarge + 32;
    left = nameLeft;
  }
  item.text = &Message(panel, look, top, bottom, left);

  if (look.answers == Answers::OkCancel) Buttons(panel, toast, item, kind, look);
  if (look.answers == Answers::Close) {
    engine::Ref<UIMenuToast> screen = &toast;
    Button& close = kit::IconButton(panel, "Close", IconSet::Get().Of(Icon::Cross), kit::Tone::Quiet);
    RectTransform::Of(close.GetObject())
        .Place(Vec2(1, 1), Vec2(-space::kMedium, -space::kMedium), Vec2(size::kCompact));
    close.onClick.AddListener([screen, kind] { screen->onClickClose(kind); });
    item.closeButton = &close;
  }
  // Panels start hidden, so that switching the screen on does not show eight empty ones at once.
  panel.SetActive(false);
  return item;
}

}  // namespace

UIMenuToast& BuildToastScreen(Object& parent) {
  UIMenuToast& toast = MakeScreen<UIMenuToast>(parent, "Toast", UIMenuBase::MenuType::Toast);
  Object& root = toast.GetObject();
  root.Add<CanvasGroup>();
  Image& scrim = kit::Scrim(root);
  scrim.GetObject().SetName("Background");
  // Starts off, because an active scrim would also block what lies below a plain tip.
  scrim.GetObject().SetActive(false);
  toast.bg = &scrim.GetObject();
  Object& wrapper = kit::Element(root, "Wrapper");
  RectTransform::Of(wrapper).Fill();
  // The order of insertion matters: toastObjs[kind] has to be the panel built from kPanels[kind].
  for (int kind = 0; kind < kToastTypeCount; ++kind) toast.toastObjs.emplace_back(&Panel(wrapper, toast, kind));
  return toast;
}

}  // namespace borl::content
