/*
 * Builds a fixed page under the given root: a backdrop, and over it a titled panel whose body is
 * split into two columns. The layout components work out most positions from preferred and
 * flexible sizes, so the order in which elements are added is the order in which they appear. The
 * left column shows tabs, rich text, buttons and a scrolling list; the right one is a stack of
 * rows, each made by Row and then filled with controls. No callbacks are attached, and the sample
 * values are written in place.
 */
#include "content/gallery/WidgetPage.h"

#include "engine/ui/Kit.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec2;
using namespace engine::ui;

constexpr Vec2 kPanelSize{1000, 540};

// Adds a row of fixed height and hands it back through slot for the caller to put controls in. The
// label doubles as the object's name; an empty one adds no text, so the controls start at the
// row's left edge. The row belongs to the column, and slot is only a pointer to it.
void Row(Object& column, const std::string& label, float height, Object*& slot) {
  Object& row = kit::Element(column, label);
  row.Add<LayoutElement>().preferredHeight = height;
  RowLayout& layout = row.Add<RowLayout>();
  layout.spacing = space::kMedium;
  layout.childAlignment = TextAlign::Left;
  layout.controlHeight = false;
  if (!label.empty()) {
    Text& t = kit::Label(row, label, type::kBody, palette::kInkMuted);
    t.wrap = false;
    // One width for every label makes the controls of the labelled rows start at the same x.
    t.GetObject().Add<LayoutElement>().preferredWidth = 110;
  }
  slot = &row;
}

}  // namespace

void BuildWidgetPage(Object& root) {
  Theme& theme = Theme::Get();
  Object& backdrop = kit::Element(root, "Backdrop");
  RectTransform::Of(backdrop).Fill();
  backdrop.Add<Image>().color = Rgb(0x9FD3E6);
  Object& sea = kit::Element(backdrop, "Sea");
  // Anchored from 0 to 0.35 of the height, so the sea covers the lowest 35% of the backdrop at
  // whatever size the canvas has.
  RectTransform::Of(sea).Stretch(Vec2(0), Vec2(1, 0.35f));
  sea.Add<Image>().color = Rgb(0x4BA3C7);

  Object& panel = kit::Panel(root, "Panel");
  RectTransform::Of(panel).sizeDelta = kPanelSize;
  kit::TitleBand(panel, "<b>营地</b> · 设置与好友");
  Button& close = kit::IconButton(panel, "Close", theme.Cross(), kit::Tone::Danger);
  RectTransform::Of(close.GetObject()).Place(Vec2(1, 1), Vec2(-14, -14), Vec2(size::kCompact));

  Object& body = kit::Element(panel, "Body");
  // The top inset is 72 deeper than the bottom one, which keeps the columns clear of the title
  // band.
  RectTransform::Of(body).Fill().SetOffsets(Vec2(space::kHuge, space::kLarge),
                                            Vec2(-space::kHuge, -72 - space::kLarge));
  RowLayout& columns = body.Add<RowLayout>();
  columns.spacing = space::kHuge;
  columns.expandWidth = true;
  columns.expandHeight = true;

  // Left: tabs, a story in rich text, actions and a friends list.
  auto half = [](Object& column) {
    auto& e = column.Add<LayoutElement>();
    // With no preferred width and equal flexible shares, the columns come out equally wide
    // whatever they contain: (1000 - 3 * kHuge) / 2 each, after two margins and the gap.
    e.preferredWidth = 0;
    e.flexibleWidth = 1;
  };
  Object& left = kit::Element(body, "Left");
  half(left);
  ColumnLayout& leftColumn = left.Add<ColumnLayout>();
  leftColumn.spacing = space::kMedium;
  leftColumn.expandWidth = true;
  Object& tabs = kit::Element(left, "Tabs");
  tabs.Add<LayoutElement>().preferredHeight = size::kCompact;
  RowLayout& tabRow = tabs.Add<RowLayout>();
  tabRow.spacing = space::kSmall;
  tabRow.expandWidth = true;
  tabRow.expandHeight = true;
  ToggleGroup& group = tabs.Add<ToggleGroup>();
  // The three tabs share one group, and switching the first on gives the page a selected tab.
  kit::Tab(tabs, "世界", group).SetIsOn(true);
  kit::Tab(tabs, "好友", group);
  kit::Tab(tabs, "房间", group);

  // The tags come in several forms: a bare hex colour, a quoted colour name, a size in percent,
  // bold and italic.
  kit::Label(left,
             "<b>欢迎来到小岛！</b>白天收集<color=#2FA36B>木头</color>和<color=\"orange\">石头</color>，"
             "在<size=120%>夜晚</size>来临前建好营地。<i>修好船，打败巨龙。</i>",
             type::kBody, palette::kInk);

  Object& actions = kit::Element(left, "Actions");
  actions.Add<LayoutElement>().preferredHeight = size::kControl;
  RowLayout& actionRow = actions.Add<RowLayout>();
  actionRow.spacing = space::kSmall;
  actionRow.expandWidth = true;
  actionRow.expandHeight = true;
  // A named variable because MakeButton takes the icon by address; the other two buttons pass
  // none.
  Sprite check = theme.CheckMark();
  kit::MakeButton(actions, "开始", kit::Tone::Primary, &check);
  kit::MakeButton(actions, "邀请", kit::Tone::Secondary);
  kit::MakeButton(actions, "锁定", kit::Tone::Accent).interactable = false;

  ScrollView& friends = kit::ScrollList(left);
  // The tabs and the buttons have set heights, so the list takes the height that is left in the
  // column.
  friends.GetObject().Add<LayoutElement>().flexibleHeight = 1;
  const char* names[][2] = {{"阿木", "<color=#2FA36B>在线</color>"},
                            {"小石头", "<color=#F4B942>游戏中</color>"},
                            {"Robin", "<color=#6B7888>3小时前</color>"},
                            {"龙骑士", "<color=#6B7888>刚刚</color>"}};
  for (auto& n : names) {
    // Rows go under the scroll view's content object, not the view itself, so that they move when
    // the list scrolls.
    Object& row = kit::Element(friends.content->GetObject(), n[0]);
    row.Add<LayoutElement>().preferredHeight = size::kCompact;
    Image& bg = row.Add<Image>();
    bg.sprite = theme.RoundedRect(radius::kSmall);
    bg.type = ImageType::Sliced;
    bg.color = palette::kSurfaceSunk;
    Object& avatar = kit::Element(row, "Avatar");
    RectTransform::Of(avatar).Place(Vec2(0, 0.5f), Vec2(space::kSmall, 0), Vec2(32));
    Image& head = avatar.Add<Image>();
    head.sprite = theme.Circle();
    head.color = palette::kSea;
    Text& name = kit::Label(row, n[0], type::kBody, palette::kInk);
    name.wrap = false;
    // The name ends 120 from the right edge and the state below begins at 110, which leaves a gap
    // of 10 between them. Widening the state means moving both numbers.
    RectTransform::Of(name.GetObject()).Fill().SetOffsets(Vec2(52, 0), Vec2(-120, 0));
    Text& state = kit::Label(row, n[1], type::kCaption, palette::kInkMuted, TextAlign::Right);
    state.wrap = false;
    RectTransform::Of(state.GetObject()).Stretch(Vec2(1, 0), Vec2(1, 1), Vec2(-110, 0), Vec2(-space::kMedium, 0));
  }

  // Right: settings rows; each control takes what its row leaves over.
  Object& right = kit::Element(body, "Right");
  half(right);
  ColumnLayout& rightColumn = right.Add<ColumnLayout>();
  rightColumn.spacing = space::kSmall + 2;
  rightColumn.expandWidth = true;
  // Two controls in one row, such as the checkboxes, get equal flexible shares of it.
  auto fill = [](engine::Component& control) { control.GetObject().Add<LayoutElement>().flexibleWidth = 1; };
  // Each call to Row overwrites this pointer, so a row's controls have to be made before the next
  // call.
  Object* slot = nullptr;
  Row(right, "", size::kCompact, slot);
  Toggle& damage = kit::Checkbox(*slot, "显示伤害数字");
  damage.SetIsOn(true);
  fill(damage);
  fill(kit::Checkbox(*slot, "镜头晃动"));
  Row(right, "音乐", size::kControl, slot);
  Slider& music = kit::MakeSlider(*slot, 0, 100);
  music.wholeNumbers = true;
  music.SetValue(40);
  fill(music);
  Row(right, "难度", size::kControl, slot);
  Dropdown& difficulty = kit::MakeDropdown(*slot, {"简单", "普通", "困难"});
  // Options count from 0, so this picks the second of the three.
  difficulty.SetValue(1);
  fill(difficulty);
  Row(right, "名字", size::kControl, slot);
  fill(kit::MakeTextField(*slot, "输入你的名字…"));
  Row(right, "队伍", size::kControl, slot);
  TextField& crew = kit::MakeTextField(*slot, "");
  crew.SetText("小岛勇士 Crew");
  fill(crew);
  Row(right, "生命", 28, slot);
  Image& hp = kit::ProgressBar(*slot, palette::kCoral);
  // Must be kept in step by hand with the text 70 / 100 below; neither is worked out from the
  // other.
  hp.fillAmount = 0.7f;
  // ProgressBar returns the filling part, whose parent is the whole bar. The row lays out the bar,
  // so the flexible width goes there and the fill helper cannot be used.
  hp.GetObject().Parent()->Add<LayoutElement>().flexibleWidth = 1;
  Text& value = kit::Label(*slot, "70 / 100", type::kCaption, palette::kInkMuted, TextAlign::Right);
  value.wrap = false;
  value.GetObject().Add<LayoutElement>().preferredWidth = 90;
  Row(right, "", size::kControl, slot);
  fill(kit::MakeButton(*slot, "保存", kit::Tone::Primary));
  fill(kit::MakeButton(*slot, "退出", kit::Tone::Danger));
}

}  // namespace borl::content
